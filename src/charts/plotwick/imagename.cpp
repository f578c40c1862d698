/*
 * Builds the proposed path for a saved chart image from a time stamp, and settles the final file
 * name once one is chosen.
 */
#include "charts/plotwick/imagename.h"

#include <QDir>

namespace plotwick {

QString imageTimestamp(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Plain numbers: no locale digits or separators.
    return QStringLiteral("_%1_%2_%3_%4_%5_%6")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

QString proposedImagePath(const QString &workingDirectory, const QString &stamp)
{
    // The proposal carries no extension; imageFilePath() adds it.
    const QString path =
        QDir(workingDirectory).filePath(QStringLiteral("test/Flat CSV file/chart_image_") + stamp);
    return QDir::toNativeSeparators(path);
}

QString imageFilePath(const QString &chosen)
{
    // "a.PNG" stays as it is, while "a.jpg" becomes "a.jpg.png".
    if (chosen.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QLatin1String(".png");
}

} // namespace plotwick
