#pragma once
// What the commands tell the keeper of unsaved text (a copy for after a
// killed program). The documents layer makes the real one at start-up; a
// feature's tests run without one.

namespace quillon {

class UnsavedTextKeeper {
public:
    virtual ~UnsavedTextKeeper() = default;
    // The text was saved, or the user chose to drop it: the copy goes.
    virtual void settled() = 0;
    // The session ends without asking: the copy is written before this returns.
    virtual void keepNow() = 0;
    // A normal end: the copy goes, with this program's place in the folder.
    virtual void end() = 0;
};

} // namespace quillon
