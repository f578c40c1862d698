#include "charts/glyphpins/qrecttext.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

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
        const QString html = QStringLiteral("<div style='background:rgba(") + rgb + QStringLiteral(", 100%);'>")
                             + text + QStringLiteral("</div>");
        // The markers set their labels on every pointer move, and parsing the HTML is the costliest step of a
        // move: the same HTML is not laid out again, and a new literal text on the same background replaces the
        // old one in place, which gives the same document. A document changed since is set anew.
        QTextDocument *doc = document();
        if (doc == m_document && doc->revision() == m_revision) {
            if (html == m_html)
                return;
            if (rgb == m_rgb && isLiteral(input) && isLiteral(m_text)) {
                QTextCursor cursor(doc);
                cursor.select(QTextCursor::Document);
                cursor.insertText(input);
                remember(html, rgb, input);
                return;
            }
        }
        setHtml(html);
        remember(html, rgb, input);
    });
}

// Text that HTML shows as it is written: no markup, no entity, no white space that HTML would fold.
bool QRectText::isLiteral(const QString &text)
{
    if (text.isEmpty() || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<') || c == QLatin1Char('&') || (c.isSpace() && c != QLatin1Char(' '))
            || (c == QLatin1Char(' ') && text[i - 1] == QLatin1Char(' ')))
            return false;
    }
    return true;
}

void QRectText::remember(const QString &html, const QString &rgb, const QString &shown)
{
    m_html = html;
    m_rgb = rgb;
    m_text = shown;
    m_document = document();
    m_revision = document()->revision();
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
