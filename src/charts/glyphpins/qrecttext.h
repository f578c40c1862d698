#pragma once
// The label box of the line-type markers: a text item that shows its text as HTML on a coloured background.
// Markers create their boxes on the chart (siblings of the marker) and place them in chart coordinates.

#include "charts/glyphpins/glyphpins.h"

#include <QGraphicsTextItem>
#include <QPointer>
#include <QString>

class QRectText : public QGraphicsTextItem
{
    Q_OBJECT

public:
    enum { Type = glyphpins::RectTextType };

    // `input` is only stored: the box shows nothing until setBoundaryText. Created hidden.
    explicit QRectText(const QString &input = QString(), QGraphicsItem *parent = nullptr);
    ~QRectText() override;

    int type() const override { return Type; }

    QString getCurrentText() const;

    // Stores `input`, then shows it on the background "rgba(<rgb>, 100%)". Position and visibility stay.
    void setBoundaryText(const QString &input, const QString &rgb = QStringLiteral("255, 128, 0"));

    // The application's default font at `font_size` points replaces the item's font whole.
    void setTextFont(int font_size);

    void setOn();
    void setOff();

    QString text;
    bool isMarker = false;

private:
    static bool isLiteral(const QString &text);
    void remember(const QString &html, const QString &rgb, const QString &shown);

    // What setBoundaryText last laid out, its parts, and the document's revision right after.
    QString m_html;
    QString m_rgb;
    QString m_text;
    QPointer<const QTextDocument> m_document;
    int m_revision = -1;
};
