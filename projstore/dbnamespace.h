#ifndef DBNAMESPACE_H
#define DBNAMESPACE_H

namespace DBNameSpace {

// Object types are single bits so that several types make a mask.
enum ObjectType {
    Project = 1,
    Body = 2,
    Line = 4,
    Survey = 8,
    Sps = 16,
    Basemap = 32,
    BinningGrid = 64,
    Window = 128,
    AllTypes = 255
};

// Filter of object lists by the enabled flag.
enum ObjectState { DisabledState = 0, EnabledState = 1, AnyState = 2 };

// What a body's text holds; the store treats it as an opaque number.
enum BodyType {
    UndefinedBody = 0,
    KeysTemplateBody = 1,
    RemapTemplateBody = 2,
    MapViewTemplateBody = 3,
    SettingsBody = 4,
    JobBody = 5
};

} // namespace DBNameSpace

#endif // DBNAMESPACE_H
