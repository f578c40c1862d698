#pragma once
// Message boxes, dialogs and menus that a widget runs with exec(), and signals that it emits from an event
// handler: both hand control to the host, whose timer or slot may delete the widget (sip.delete, deleteLater)
// before they return.
//
// A box on the stack with the widget as parent is then freed twice (by the widget and by the stack), and the
// widget's code after exec() or after the emit runs on freed memory. The helpers here keep the box on the heap,
// watch the widget, and tell the caller that it is gone so that nothing of it is touched any more.
//
// Header only: the library that includes it links Qt Widgets; the common library itself does not.

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

namespace zentrix {

// A box, dialog or menu made with new, whose parent is `widget`, nothing, or an owner of the caller's that
// outlives this. It is deleted with this unless the widget took it along as its child. `widget` is the widget on
// whose behalf it runs; a box with another parent stays open when the widget goes, and its answer is dropped.
template <class Box>
class Modal
{
public:
    Modal(QWidget *widget, Box *box)
        : m_widget(widget)
        , m_box(box)
    {
    }
    ~Modal() { delete m_box.data(); }
    Modal(const Modal &) = delete;
    Modal &operator=(const Modal &) = delete;

    Box *operator->() const { return m_box.data(); }
    Box *get() const { return m_box.data(); }

    // The box's exec(args...): its answer while the widget lives, nothing once the host deleted the widget (or
    // the box) meanwhile, or before: the caller then returns without touching the widget.
    template <class... Args>
    auto exec(Args &&...args) -> std::optional<decltype(std::declval<Box &>().exec(std::forward<Args>(args)...))>
    {
        if (!m_widget || !m_box)
            return std::nullopt;
        auto answer = m_box->exec(std::forward<Args>(args)...);
        if (!m_widget || !m_box)
            return std::nullopt;
        return answer;
    }

private:
    QPointer<QWidget> m_widget;
    QPointer<Box> m_box;
};

// QMessageBox::question() over `parent`, with the same icon, buttons and default (the first accepting button
// when none is named). The button pressed while the parent lives, nothing once the host deleted it.
inline std::optional<QMessageBox::StandardButton> askQuestion(QWidget *parent, const QString &title,
                                                              const QString &text,
                                                              QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton = {})
{
    Modal<QMessageBox> box(parent, new QMessageBox(QMessageBox::Question, title, text, buttons, parent));
    QMessageBox::StandardButton preferred = defaultButton;
    for (unsigned mask = QMessageBox::FirstButton; !preferred && mask <= QMessageBox::LastButton; mask <<= 1) {
        const auto standard = QMessageBox::StandardButton(mask);
        if ((buttons & standard) && box->buttonRole(box->button(standard)) == QMessageBox::AcceptRole)
            preferred = standard;
    }
    if (preferred)
        box->setDefaultButton(preferred);
    const std::optional<int> result = box.exec();
    if (!result)
        return std::nullopt;
    return *result == -1 ? QMessageBox::Cancel : box->standardButton(box->clickedButton());
}

// Emits a signal from an event handler through `emitSignal`; true when `widget` outlives the slots. Once a slot
// deleted it, `event` is accepted, so that Qt carries it no further to the deleted widget's parents.
template <class Emit>
bool emitSurvived(QWidget *widget, QEvent *event, Emit &&emitSignal)
{
    const QPointer<QWidget> alive(widget);
    emitSignal();
    if (alive)
        return true;
    if (event)
        event->accept();
    return false;
}

} // namespace zentrix
