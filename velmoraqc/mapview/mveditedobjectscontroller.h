#ifndef MVEDITEDOBJECTSCONTROLLER_H
#define MVEDITEDOBJECTSCONTROLLER_H

// The controller of a kind whose map objects the user edits on the map (basemaps, binning
// grids): whether they differ from the stored project objects, and writing or dropping the edits.
class MVEditedObjectsController
{
public:
    virtual ~MVEditedObjectsController();

    // True when a map object differs from its stored object, has none, or a stored object of the
    // project has no map object.
    virtual bool isModified() const = 0;
    // Writes every map object into its stored object; false when the store refused one (its
    // last error says why): that one and those after it keep their edits, still unsaved.
    virtual bool saveAll() = 0;
    // Makes the map objects again from the stored objects; the edits are lost.
    virtual void revertAll() = 0;
};

#endif // MVEDITEDOBJECTSCONTROLLER_H
