#pragma once
// Which document the editor holds: the scratch document (the program's own
// "text1.txt" in the work folder, no file of the user's yet) or a file the
// user chose, whatever its name. Every "is this the scratch document?" asks
// here; the path itself stays in AppState. It also keeps what the file held
// at the last load or save, which changes made by other programs are
// measured against.

#include "platform/FileStamp.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QString>

namespace quillon {

class Document {
public:
    // The editor's own unnamed text: it has no file of the user's, so a
    // recovery copy names no file and Delete leaves another's text1.txt alone.
    bool isScratch() const { return m_scratch; }

    // New, Delete and the start without a file: the scratch document.
    void becomeScratch()
    {
        m_scratch = true;
        m_onDisk = {};
    }
    // Open, a restored text with its file, Save As: the user's file.
    void becomeUserFile() { m_scratch = false; }

    // The empty scratch file in the work folder was made by this run, so
    // only it may be removed again; it outlives the scratch document itself
    // (opening a file removes it after the load).
    bool scratchFileIsOurs() const { return m_scratchFileIsOurs; }
    void setScratchFileIsOurs(bool ours) { m_scratchFileIsOurs = ours; }

    // The file as the editor last read or wrote it: its path, its stamp and
    // its bytes as the disk has them (at most 65,000, so kept whole).
    struct OnDisk {
        QString path;
        platform::files::Stamp stamp;
        QByteArray bytes;
    };
    const OnDisk &onDisk() const { return m_onDisk; }
    void setOnDisk(OnDisk onDisk) { m_onDisk = std::move(onDisk); }

    // What the text's bytes are, as classified when it was last given as a
    // whole (a load, a conversion, a reload, undoing either): typing does not
    // change it, so a UTF-8 text stays UTF-8 however its user mixed in
    // Windows-1252 characters. `hadBom`: the text had the UTF-8 mark since
    // it was loaded, so a conversion back to UTF-8 puts it back. `told`: the
    // user was told of mixing Windows-1252 into this UTF-8 text.
    struct Encoding {
        platform::encoding::TextClass textClass = platform::encoding::TextClass::Ascii;
        bool hadBom = false;
        bool told = false;
    };
    const Encoding &encoding() const { return m_encoding; }
    void setEncoding(const Encoding &encoding) { m_encoding = encoding; }

private:
    OnDisk m_onDisk;
    Encoding m_encoding;
    bool m_scratch = false; // before start-up picks one, no document: nothing is kept as scratch
    bool m_scratchFileIsOurs = false;
};

} // namespace quillon
