/*
 * Keeps each spelling in one place, so that a change here reaches writer and reader together.
 * Documents stored with an old spelling are then no longer matched: the reader passes over the
 * section or takes the attribute as absent.
 */
#ifndef MVSETTINGSTAGS_P_H
#define MVSETTINGSTAGS_P_H

// The element and attribute names of the map view's settings document, shared by its writer
// and reader.
namespace MVSettingsTags {

constexpr char root[] = "Settings";
constexpr char commonObjectSettings[] = "CommonObjectSettings";
constexpr char objectSettings[] = "ObjectSettings";
constexpr char commonObjectWidgetSettings[] = "CommonObjectWidgetSettings";
constexpr char objectWidgetSettings[] = "ObjectWidgetSettings";
constexpr char mapView[] = "MapView";
constexpr char objectViewState[] = "ObjectViewState";
constexpr char attributeNames[] = "AttributeNames";
constexpr char statusBar[] = "StatusBar";
constexpr char item[] = "Item";

// Together with parentId this is the key by which the reader finds an object; common and page
// items carry the kind alone.
constexpr char objectType[] = "objectType";
constexpr char parentId[] = "parentId";
constexpr char visible[] = "visible";
// Holds the layer's opacity, where 1.0 is opaque.
constexpr char transparency[] = "transparency";
constexpr char activePatternAttributesMode[] = "activatedActivePatternAttributesMode";
constexpr char attributesMode[] = "activatedAttributesMode";
constexpr char binAttributesMode[] = "activatedBinAttributesMode";
constexpr char basemapMode[] = "activatedBasemapMode";
constexpr char geometryAttributesMode[] = "activatedGeometryAttributesMode";
constexpr char viewRect[] = "viewRect";
constexpr char list[] = "list";
constexpr char state[] = "state";

} // namespace MVSettingsTags

#endif // MVSETTINGSTAGS_P_H
