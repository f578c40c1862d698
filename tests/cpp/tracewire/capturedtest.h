#pragma once
// Base of the tracewire test programs: every test runs in an empty working directory (failures are logged
// below it) with the library's printed lines captured in `printed`.

#include "common/output.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

inline QStringList printed;

class CapturedTest : public QObject
{
    Q_OBJECT

protected:
    QTemporaryDir tmp;

private:
    QString oldCwd;

    static void capture(const QByteArray &line) { printed.append(QString::fromUtf8(line)); }

private slots:
    void init()
    {
        QVERIFY(tmp.isValid());
        oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        printed.clear();
        zentrix::setOutputSink(&capture);
    }
    void cleanup()
    {
        zentrix::setOutputSink(nullptr);
        QDir::setCurrent(oldCwd);
    }
};
