/*
 * Chooses Qt's platform only when that variable is unset or empty, but overwrites the scale factor
 * regardless.
 */
#include "tests/support/test_platform.h"

#include <QByteArray>

namespace testsupport {

void useTestPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=" TEST_SCREEN_CONFIG));
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("1"));
}

}  // namespace testsupport
