/*
 * For one run, switches to the scratch folder and installs the modal and error hooks; the end
 * clears both hooks and restores the folder.
 */
#include "coordcheck/program_run.h"

#include <QDir>

#include "surface/errors.h"

namespace coordcheck {

ProgramRun::ProgramRun(surface::ModalDriver answer) : previous_(QDir::currentPath()) {
    if (folder_.isValid()) QDir::setCurrent(folder_.path());
    surface::setModalDriver(std::move(answer));
    surface::setErrorReporter([](const QString&) {});
}

ProgramRun::~ProgramRun() {
    surface::setErrorReporter({});
    surface::setModalDriver({});
    QDir::setCurrent(previous_);
}

}  // namespace coordcheck
