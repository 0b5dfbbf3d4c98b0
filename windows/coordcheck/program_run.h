#pragma once
// A run of one of the programs for its picture: in a scratch folder made the current
// directory, as the programs find their files by relative names and write into the
// folder they run in; with their modal windows answered by the checker; and with the
// failures their handlers report kept quiet, as the checker's lines tell them already.
#include <QString>
#include <QTemporaryDir>

#include "surface/modal.h"

namespace coordcheck {

class ProgramRun {
public:
    explicit ProgramRun(surface::ModalDriver answer);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // False when no scratch folder could be made; the run then stays where it was and
    // must not start a program.
    bool isValid() const { return folder_.isValid(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

}  // namespace coordcheck
