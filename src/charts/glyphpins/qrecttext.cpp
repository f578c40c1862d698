#include "charts/glyphpins/qrecttext.h"

#include <QFont>

QRectText::QRectText(const QString &input, QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{
    glyphpins::logged("QRectText.__init__", [&] {
        text = input;
        isMarker = false;
        setVisible(false);
    });
}

QRectText::~QRectText()
{
    glyphpins::announceDestroyed(this, Type);
}

QString QRectText::getCurrentText() const
{
    return text;
}

void QRectText::setBoundaryText(const QString &input, const QString &rgb)
{
    glyphpins::logged("QRectText.setBoundaryText", [&] {
        text = input;
        // Neither part is escaped: a label is generic HTML, and callers that pass host text escape it.
        setHtml(QStringLiteral("<div style='background:rgba(") + rgb + QStringLiteral(", 100%);'>") + text
                + QStringLiteral("</div>"));
    });
}

void QRectText::setTextFont(int font_size)
{
    glyphpins::logged("QRectText.setTextFont", [&] {
        QFont font;
        font.setPointSize(font_size);
        setFont(font);
    });
}

void QRectText::setOn()
{
    glyphpins::logged("QRectText.setOn", [&] {
        isMarker = true;
        setVisible(true);
    });
}

void QRectText::setOff()
{
    glyphpins::logged("QRectText.setOff", [&] {
        isMarker = false;
        setVisible(false);
    });
}
