#pragma once
// Base of test programs whose tests run in an empty working directory (failures are logged
// below it) with the library's printed lines captured in `printed`.

#include "support/printedlines.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::printed;

class CapturedTest : public QObject
{
    Q_OBJECT

protected:
    QTemporaryDir tmp;

private:
    QString oldCwd;

private slots:
    void init()
    {
        QVERIFY(tmp.isValid());
        oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        testsupport::startCapture();
    }
    void cleanup()
    {
        testsupport::stopCapture();
        QDir::setCurrent(oldCwd);
    }
};
