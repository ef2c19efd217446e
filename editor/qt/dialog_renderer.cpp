/*
 * Builds a Qt dialog from a CEditDialog's spec and routes the user's actions back to the logic.
 * Spec coordinates are dialog units turned into pixels from the font. The first control of each id
 * is kept in a map used by the logic's getters and setters. Every call into the logic goes through
 * Dispatch, which drops it once the dialog has an answer and applies any End afterwards. Setters
 * run under Quiet, so the signals they cause do not reach the logic as user changes.
 */
#include "editor/qt/dialog_renderer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>

#include "editor/qt/dialog_canvas_widget.h"
#include "editor/qt/window_host_util.h"

namespace {

// The length is passed, so a string's embedded zero bytes are kept.
QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

// Counts the changes the logic makes itself, whose signals are not the user's.
struct Quiet {
    int& depth;
    // A count rather than a flag keeps nested quiet scopes right: changes are heard again only
    // when the outermost ends.
    explicit Quiet(int& d) : depth(d) { ++depth; }
    ~Quiet() { --depth; }
};

// A list of single choice keeps its choice against the user: a press beside the entries, or a
// Ctrl-click on the chosen one, would clear the highlight and leave the current entry, which the
// buttons then act on unseen. The logic may still clear it.
class ChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const QItemSelectionModel::SelectionFlags flags =
            QListWidget::selectionCommand(index, event);
        // A command from an event that lands on no entry, or that would deselect, becomes
        // NoUpdate. Changes made without an event keep what Qt computes, so the logic can still
        // clear the choice.
        if (event && (!index.isValid() || flags.testFlag(QItemSelectionModel::Deselect)))
            return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

} // namespace

QtEditDialog::QtEditDialog(CEditDialog& dialogLogic, QWidget* parent)
    : QDialog(parent), logic(dialogLogic) {
    // Dialog units as the classic dialog manager defines them: a quarter of the font's average
    // character width, an eighth of its height; never smaller than those of the 8-point font.
    QFontMetricsF fm(font());
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Example: 52 sample letters advancing 364 pixels average 7, giving unitX = 7 / 4 = 1.75, so
    // 100 units is 175 pixels. A font 13 pixels high gives unitY = 13 / 8 = 1.625.
    unitX = std::max(1.5, fm.horizontalAdvance(sample) / sample.size() / 4.0);
    unitY = std::max(1.625, fm.height() / 8.0);
    Build(logic.Spec());
}

int QtEditDialog::PixelsX(int units) const {
    // Rounds halves away from zero: 3 units at 1.75 is 5.25 and gives 5, while 2 units is 3.5 and
    // gives 4.
    return static_cast<int>(std::lround(units * unitX));
}

int QtEditDialog::PixelsY(int units) const {
    return static_cast<int>(std::lround(units * unitY));
}

void QtEditDialog::Build(const EditDialogSpec& spec) {
    setWindowTitle(Q(spec.title));
    maximized = spec.maximized;
    // A maximized spec gets a resizable window with minimize and maximize buttons, starting at the
    // spec's size. Any other dialog is fixed at that size. A canvas may later enlarge either.
    if (maximized) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        resize(PixelsX(spec.w), PixelsY(spec.h));
    } else {
        setFixedSize(PixelsX(spec.w), PixelsY(spec.h));
    }
    for (const EditControlSpec& c : spec.controls) {
        QWidget* w = MakeControl(c);
        Place(c, w);
        if (c.flags & EDIT_CTL_DISABLED) w->setEnabled(false);
        if (c.flags & EDIT_CTL_HIDDEN) w->setVisible(false);
        Connect(c, w);
        // Unnamed statics keep no id; the first control of an id is the one reached by it.
        if (c.id != -1 && !controls.count(c.id)) controls[c.id] = Entry{c.kind, w};
    }
}

QWidget* QtEditDialog::MakeControl(const EditControlSpec& c) {
    const QString text = Q(c.text);
    // A Label, or any kind the switch does not return from, becomes a plain QLabel with the text.
    switch (c.kind) {
    case EditCtl::EditText: {
        auto* edit = new QLineEdit(text, this);
        edit->setReadOnly(c.flags & EDIT_CTL_READONLY);
        // Only ASCII digits can be typed, and the empty text is accepted; signs and separators are
        // refused.
        if (c.flags & EDIT_CTL_NUMBER)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        return edit;
    }
    case EditCtl::EditMulti: {
        auto* edit = new QPlainTextEdit(text, this);
        edit->setReadOnly(c.flags & EDIT_CTL_READONLY);
        return edit;
    }
    case EditCtl::Check:
        return new QCheckBox(text, this);
    case EditCtl::Radio: {
        auto* radio = new QRadioButton(text, this);
        // A new exclusive group starts at the first radio and at each radio flagged
        // EDIT_CTL_GROUP. Later unflagged radios join the latest group, even with other controls
        // between them.
        if (!radioGroup || (c.flags & EDIT_CTL_GROUP)) {
            radioGroup = new QButtonGroup(this);
            radioGroup->setExclusive(true);
        }
        radioGroup->addButton(radio);
        return radio;
    }
    case EditCtl::ComboList:
    case EditCtl::ComboEdit: {
        auto* combo = new QComboBox(this);
        combo->setEditable(c.kind == EditCtl::ComboEdit);
        if (c.kind == EditCtl::ComboEdit) combo->setEditText(text);
        return combo;
    }
    case EditCtl::ListBox: {
        auto* list = new ChoiceList(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    }
    case EditCtl::Button: {
        auto* button = new QPushButton(text, this);
        if (c.id == EDIT_ID_OK) button->setDefault(true);
        return button;
    }
    case EditCtl::Group: {
        auto* group = new QGroupBox(text, this);
        group->lower();
        return group;
    }
    case EditCtl::CanvasArea:
        // When the logic draws no canvas of its own, the area is an empty placeholder widget.
        if (QWidget* canvas = Edit_QtCanvasArea(logic, this)) return canvas;
        return new QWidget(this);
    case EditCtl::Icon: {
        auto* icon = new QLabel(this);
        icon->setPixmap(QApplication::windowIcon().pixmap(PixelsX(c.w), PixelsY(c.h)));
        return icon;
    }
    case EditCtl::Label:
        break;
    }
    return new QLabel(text, this);
}

void QtEditDialog::Place(const EditControlSpec& c, QWidget* w) {
    // A dialog's own canvas shows its pixels from the area's corner; the dialog grows to hold
    // them. In a window that can be resized the canvas then follows the window.
    if (dynamic_cast<QtDialogCanvas*>(w)) {
        w->move(PixelsX(c.x), PixelsY(c.y));
        w->resize(w->sizeHint());
        // The dialog grows to cover the canvas. Qt's right() is inclusive: a canvas at x 10 and
        // 320 wide has right() 329, so the dialog needs width 330.
        QSize all(std::max(width(), w->geometry().right() + 1),
                  std::max(height(), w->geometry().bottom() + 1));
        if (maximized)
            resize(all);
        else
            setFixedSize(all);
        return;
    }
    int height = PixelsY(c.h);
    // A combo's height in the table is that of its open list; the closed box is one line.
    if (c.kind == EditCtl::ComboList || c.kind == EditCtl::ComboEdit)
        height = std::max(w->sizeHint().height(), PixelsY(12));
    w->setGeometry(PixelsX(c.x), PixelsY(c.y), PixelsX(c.w), height);
    if (c.kind == EditCtl::Group) w->lower();
    // A window that can be resized still shows every control whole.
    if (maximized)
        setMinimumSize(
            minimumSize().expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1)));
}

void QtEditDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only a resizable dialog stretches its canvases, each from where it sits to the window's
    // right and bottom edges, never to a negative size.
    if (!maximized) return;
    for (QWidget* child : findChildren<QWidget*>())
        if (dynamic_cast<QtDialogCanvas*>(child))
            child->resize(std::max(0, width() - child->x()), std::max(0, height() - child->y()));
}

void QtEditDialog::Connect(const EditControlSpec& c, QWidget* w) {
    const int id = c.id;
    // QPlainTextEdit's textChanged and the combo and list signals also fire on changes made by
    // code, hence the silent test. Buttons report through clicked, which setChecked does not emit.
    auto change = [this, id] {
        if (silent == 0) Dispatch([this, id] { logic.OnChange(id, *this); });
    };
    auto command = [this, id] { Dispatch([this, id] { logic.OnCommand(id, *this); }); };
    switch (c.kind) {
    case EditCtl::EditText:
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, change);
        break;
    case EditCtl::EditMulti:
        connect(static_cast<QPlainTextEdit*>(w), &QPlainTextEdit::textChanged, this, change);
        break;
    case EditCtl::Check:
    case EditCtl::Radio:
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, command);
        break;
    case EditCtl::ComboList:
    case EditCtl::ComboEdit: {
        auto* combo = static_cast<QComboBox*>(w);
        connect(combo, &QComboBox::currentIndexChanged, this, change);
        if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, change);
        break;
    }
    case EditCtl::ListBox:
        connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, this, change);
        break;
    case EditCtl::Button:
        // OK goes through TryOk so the logic may refuse it, and Cancel through reject so OnCancel
        // runs.
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, id, command] {
            if (id == EDIT_ID_OK)
                TryOk();
            else if (id == EDIT_ID_CANCEL)
                reject();
            else
                command();
        });
        break;
    default:
        break;
    }
}

// An End requested inside the handler is applied only after the handler returns, so the logic
// never sees the dialog close in the middle of its own handler.
template <class F> void QtEditDialog::Dispatch(F&& handler) {
    if (answer) return;
    handler();
    if (pendingEnd && !answer) Finish(pendingEnd);
}

// The answer is recorded even before exec runs, so an End during OnInit makes Run return at once
// without showing the dialog.
void QtEditDialog::Finish(int code) {
    pendingEnd = 0;
    answer = code;
    if (running) done(code);
}

void QtEditDialog::TryOk() {
    Dispatch([this] {
        // The canvas stops ticking before the logic may close it; a refused OK restarts it.
        StopCanvases(true);
        if (logic.OnOk(*this))
            End(EDIT_DLG_OK);
        else
            StopCanvases(false);
    });
}

// Hidden canvases are not restarted; their showEvent starts them.
void QtEditDialog::StopCanvases(bool stop) {
    for (QWidget* child : findChildren<QWidget*>()) {
        auto* canvas = dynamic_cast<QtDialogCanvas*>(child);
        if (!canvas)
            continue;
        else if (stop)
            canvas->Stop();
        else if (canvas->isVisible())
            canvas->Start();
    }
}

// Runs at most once, OnCancel first. The answer is Cancel even if the logic requested another End.
void QtEditDialog::reject() {
    if (answer) return;
    StopCanvases(true);
    logic.OnCancel(*this);
    Finish(EDIT_DLG_CANCEL);
}

void QtEditDialog::Init() {
    Dispatch([this] { logic.OnInit(*this); });
}

// The running flag makes Finish call done only while exec is on the stack. A dialog closed without
// an answer counts as Cancel.
int QtEditDialog::Run() {
    Init();
    if (answer) return answer;
    if (maximized) Edit_QtMaximize(this, size());
    running = true;
    exec();
    running = false;
    if (!answer) answer = EDIT_DLG_CANCEL;
    return answer;
}

QWidget* QtEditDialog::Control(int id) const {
    const Entry* e = Find(id);
    return e ? e->widget : nullptr;
}

// Ids not in the map, such as unnamed statics or later duplicates, give null, and each getter then
// returns its empty value.
const QtEditDialog::Entry* QtEditDialog::Find(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

void QtEditDialog::Type(int id, const QString& text) {
    const Entry* e = Find(id);
    if (!e) return;
    SetText(id, S(text)); // quietly: the one change the logic hears of is the dispatch below
    Dispatch([this, id] { logic.OnChange(id, *this); });
}

void QtEditDialog::Select(int id, int index) {
    const Entry* e = Find(id);
    if (!e) return;
    // A changed index reaches the logic through the widget's own signal, which is not quiet here.
    // Only an unchanged choice needs the explicit dispatch, so each Select reports once.
    int before = Sel(id);
    if (auto* combo = qobject_cast<QComboBox*>(e->widget))
        combo->setCurrentIndex(index);
    else if (auto* list = qobject_cast<QListWidget*>(e->widget))
        list->setCurrentRow(index);
    // Choosing the entry that is already chosen still tells the logic, as a user's choice does.
    if (Sel(id) == before) Dispatch([this, id] { logic.OnChange(id, *this); });
}

void QtEditDialog::Click(int id) {
    // click() emits clicked as a user's click would, and does nothing on a disabled button.
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) button->click();
}

void QtEditDialog::PressOk() {
    // With an OK button the press goes through it, so a disabled OK refuses. A dialog without one
    // still tries OK.
    if (Control(EDIT_ID_OK))
        Click(EDIT_ID_OK);
    else
        TryOk();
}

void QtEditDialog::PressCancel() {
    reject();
}

std::string QtEditDialog::Text(int id) {
    const Entry* e = Find(id);
    if (!e) return {};
    QWidget* w = e->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return S(edit->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return S(multi->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w)) return S(combo->currentText());
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentItem() ? S(list->currentItem()->text()) : std::string();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return S(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) return S(group->title());
    if (auto* label = qobject_cast<QLabel*>(w)) return S(label->text());
    return {};
}

void QtEditDialog::SetText(int id, const std::string& text) {
    const Entry* e = Find(id);
    if (!e) return;
    Quiet quiet(silent);
    QWidget* w = e->widget;
    const QString q = Q(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(q);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        multi->setPlainText(q);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A drop-down list only selects: text not among its entries gives findText -1 and clears
        // the choice.
        if (combo->isEditable())
            combo->setEditText(q);
        else
            combo->setCurrentIndex(combo->findText(q));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(q);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(q);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(q);
    }
}

bool QtEditDialog::Check(int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button && button->isChecked();
}

void QtEditDialog::SetCheck(int id, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button) return;
    Quiet quiet(silent);
    button->setChecked(on);
}

void QtEditDialog::ItemsClear(int id) {
    Quiet quiet(silent);
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) combo->clear();
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) list->clear();
}

void QtEditDialog::ItemAdd(int id, const std::string& text) {
    Quiet quiet(silent);
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) {
        // A drop-down list shows no choice until one is made, as the logic expects.
        bool none = combo->currentIndex() < 0;
        combo->addItem(Q(text));
        if (none && !combo->isEditable()) combo->setCurrentIndex(-1);
    }
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) list->addItem(Q(text));
}

void QtEditDialog::ItemRemove(int id, int index) {
    Quiet quiet(silent);
    if (index < 0 || index >= ItemCount(id)) return;
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) combo->removeItem(index);
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) delete list->takeItem(index);
}

int QtEditDialog::ItemCount(int id) {
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) return list->count();
    return 0;
}

std::string QtEditDialog::ItemText(int id, int index) {
    if (index < 0 || index >= ItemCount(id)) return {};
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) return S(combo->itemText(index));
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) return S(list->item(index)->text());
    return {};
}

int QtEditDialog::Sel(int id) {
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) return list->currentRow();
    return -1;
}

void QtEditDialog::SetSel(int id, int index) {
    Quiet quiet(silent);
    // Any index outside -1 to count - 1 clears the choice, so SetSel(id, 5) on three entries
    // selects nothing.
    if (index < -1 || index >= ItemCount(id)) index = -1;
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) combo->setCurrentIndex(index);
    if (auto* list = qobject_cast<QListWidget*>(Control(id))) list->setCurrentRow(index);
}

void QtEditDialog::Enable(int id, bool on) {
    if (QWidget* w = Control(id)) w->setEnabled(on);
}

bool QtEditDialog::IsEnabled(int id) {
    QWidget* w = Control(id);
    return w && w->isEnabled();
}

void QtEditDialog::Show(int id, bool on) {
    if (QWidget* w = Control(id)) w->setVisible(on);
}

void QtEditDialog::SetTitle(const std::string& title) {
    setWindowTitle(Q(title));
}

// Only the request is recorded, for the enclosing Dispatch to apply. A second End before then
// replaces the first.
void QtEditDialog::End(int code) {
    if (!answer) pendingEnd = code;
}
