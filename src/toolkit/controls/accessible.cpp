// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/accessible.h"

#include "toolkit/controls/label.h"
#include "toolkit/controls/lists.h"
#include "toolkit/controls/pictures.h"
#include "toolkit/controls/shapes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <QXmlStreamReader>

namespace puckrush::toolkit {
namespace {

// These widget properties carry the naming state between calls. renameControl reads namedProperty
// first and showsProperty second, and toolkitAccessible reads the last two to choose a role or a
// container interface.
constexpr const char* namedProperty = "puckrushNamed";
constexpr const char* showsProperty = "puckrushShows";
constexpr const char* hidesProperty = "puckrushLeavesHiddenOut";
constexpr const char* toolBarProperty = "puckrushToolBar";

// The pictures' titles that say what a picture shows; the others are the
// characters' names (and the game's), which no language changes.
constexpr const char* describedPictures[] = {
    QT_TRANSLATE_NOOP("puckrush::pictures", "Air table"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Flame"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Pointer"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Puck with a lightning bolt"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Pobbin with a red paddle"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Trophy"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Star and confetti"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Rain cloud"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Broken paddle"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Sad face"),
    QT_TRANSLATE_NOOP("puckrush::pictures", "Wilted flower"),
};

// The <title> of an SVG picture, read once per file.
QString svgTitle(const QString& resource) {
    // Shared by every call and keyed by resource path. A file that will not open or has no title
    // is stored with an empty title too, so it is read only once.
    static QHash<QString, QString> titles;
    if (const auto found = titles.constFind(resource); found != titles.cend())
        return *found;
    QString title;
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        // At the svg root, continue moves into its children. Any other element is skipped whole,
        // so only a title that is a direct child of the root is found.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("svg"))
                continue; // look inside the root
            if (xml.name() == QLatin1String("title")) {
                // simplified() collapses runs of whitespace, so a title wrapped over several lines
                // still equals its describedPictures entry.
                title = xml.readElementText().simplified();
                break;
            }
            xml.skipCurrentElement();
        }
    }
    titles.insert(resource, title);
    return title;
}

// Label first, then button, then a read-only field. An editable field gives no caption, so what
// the user types never becomes its name.
QString caption(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(&control); field && field->isReadOnly())
        return field->text();
    return {};
}

// The caption of the label that names `control`, if one does.
QString labelCaption(const QWidget& control) {
    // Only labels among the same parent's direct children are searched. A trailing colon is
    // dropped, so "Nickname:" names the field "Nickname".
    const QWidget* parent = control.parentWidget();
    if (!parent)
        return {};
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &control) {
            QString text = label->text().trimmed();
            if (text.endsWith(u':'))
                text.chop(1);
            return text;
        }
    return {};
}

// Keeps the description equal to the tooltip, and the name following the
// tooltip and a field's read-only state.
class TooltipWatch : public QObject {
  public:
    // Parented to the control, so the watcher goes when the control does.
    explicit TooltipWatch(QWidget& control) : QObject(&control) {
        control.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = qobject_cast<QWidget*>(watched);
        // The description is updated before the rename, because renameControl may fall back to the
        // tooltip.
        if (control && event->type() == QEvent::ToolTipChange)
            control->setAccessibleDescription(control->toolTip());
        if (control &&
            (event->type() == QEvent::ToolTipChange || event->type() == QEvent::ReadOnlyChange))
            renameControl(*control);
        // Returning false lets every event still reach the control.
        return false;
    }
};

// Qt's own combo box interface names a combo by its current text on this
// platform; this one keeps the name, and gives the current text as its value
// and as its (read-only) text, where screen readers and AT-SPI clients read it.
class ComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // The name comes from QAccessibleWidget (the widget's accessible name), not from the current
    // text; only Value and the text interface expose the current text.
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the current text, with no selection and no cursor.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // A negative end means to the end of the text. For example, with the current text "Trophy",
    // text(1, 3) is mid(1, 2), which is "ro".
    QString text(int start, int end) const override {
        return combo()->currentText().mid(start, end < 0 ? -1 : end - start);
    }
    int characterCount() const override { return static_cast<int>(combo()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // The popup view is always child 0, and the line edit is child 1 only when the combo is
    // editable. child() and indexOfChild() must agree on this numbering.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    // Focus is reported on the line edit when there is one; a drop-down list reports no focused
    // child.
    QAccessibleInterface* focusChild() const override {
        return combo()->isEditable() ? child(1) : nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(kind);
    }
    // expanded follows whether the popup view is on screen right now, so it is correct whether the
    // popup was opened by the user or by doAction.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both show-menu and press toggle the popup, and a disabled combo ignores them. Any other
    // action goes to QAccessibleWidget.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!combo()->isEnabled())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

  private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A pressable image: a graphic that takes the focus and offers "press".
class ImageAccessible : public QAccessibleWidget {
  public:
    explicit ImageAccessible(Image* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    // "press" is listed only while the image says it is pressable.
    QStringList actionNames() const override {
        if (!image()->isPressable())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            image()->press();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    Image* image() const { return static_cast<Image*>(widget()); }
};

// The children a screen reader meets: as Qt's own list (no windows, no
// menus), without the hidden ones.
QWidgetList shownChildren(const QWidget& container) {
    // isHidden() is true only for a widget hidden in its own right, so children of a hidden
    // container still count here.
    QWidgetList shown;
    for (QObject* object : container.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !child->isHidden() && !qobject_cast<QMenu*>(child))
            shown.append(child);
    }
    return shown;
}

class ContainerAccessible : public QAccessibleWidget {
  public:
    explicit ContainerAccessible(QWidget* container)
        : QAccessibleWidget(container, QAccessible::Client) {}

    // The list is rebuilt on every call, so indexes follow the children's current visibility. A
    // hidden child's indexOfChild is -1.
    int childCount() const override { return static_cast<int>(shownChildren(*widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QWidgetList shown = shownChildren(*widget());
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(
            shownChildren(*widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// Tells assistive technology that a child of a container came or went as it
// was shown or hidden.
class ChildrenWatch : public QObject {
  public:
    // Children present now are watched here; children added later are caught by the ChildAdded
    // branch below.
    explicit ChildrenWatch(QWidget& container) : QObject(&container) {
        container.installEventFilter(this);
        for (QObject* child : container.children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events on the container matter only for ChildAdded, which hooks each new widget child
        // into this filter.
        if (watched == parent()) {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType())
                    child->installEventFilter(this);
            }
            return false;
        }
        // With no assistive technology active, there is nothing to tell.
        if (!QAccessible::isActive())
            return false;
        // Show and hide are reported as creation and destruction, matching ContainerAccessible,
        // which leaves hidden children out.
        if (event->type() == QEvent::ShowToParent) {
            QAccessibleEvent came(watched, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&came);
        } else if (event->type() == QEvent::HideToParent) {
            QAccessibleEvent went(watched, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&went);
        }
        return false;
    }
};

// The order of the checks decides the role. ComboBox, Image and Announcer match by class name
// before the properties are read. The toolbar and hidden-out properties outrank Shape, PictureBox
// and Line, so a PictureBox passed to leaveHiddenOut becomes a Client container, not a Canvas.
// Returning nullptr lets Qt's own interfaces apply.
QAccessibleInterface* toolkitAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("puckrush::toolkit::ComboBox"))
        return new ComboAccessible(static_cast<QComboBox*>(widget));
    if (className == QLatin1String("puckrush::toolkit::Image"))
        return new ImageAccessible(static_cast<Image*>(widget));
    if (className == QLatin1String("puckrush::toolkit::Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (widget->property(toolBarProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    if (widget->property(hidesProperty).toBool())
        return new ContainerAccessible(widget);
    if (className == QLatin1String("puckrush::toolkit::Shape"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("puckrush::toolkit::PictureBox"))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    if (className == QLatin1String("puckrush::toolkit::Line"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (className == QLatin1String("QChartView")) // a chart the game draws: it only shows
        return new QAccessibleWidget(widget, QAccessible::Chart);
    return nullptr;
}

} // namespace

void describeControl(QWidget& control) {
    // A static initialiser installs the factory once, on the first call from any control.
    static const bool installed = [] {
        QAccessible::installFactory(&toolkitAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    new TooltipWatch(control);
    // A read-only field is named by its text (see caption), so its name must follow every text
    // change. Editable fields skip this.
    if (auto* field = qobject_cast<QLineEdit*>(&control))
        QObject::connect(field, &QLineEdit::textChanged, field, [field] {
            if (field->isReadOnly())
                renameControl(*field);
        });
    renameControl(control);
}

// The name comes from the first non-empty source in this order: a name set by nameControl, a
// picture's shown name, the caption, the caption of the label whose buddy it is, then the tooltip.
// If all are empty, the name becomes empty.
void renameControl(QWidget& control) {
    QString name = control.property(namedProperty).toString();
    if (name.isEmpty())
        name = control.property(showsProperty).toString();
    if (name.isEmpty())
        name = caption(control);
    if (name.isEmpty())
        name = labelCaption(control);
    if (name.isEmpty())
        name = control.toolTip();
    // Comparing first means an unchanged name is not set again.
    if (control.accessibleName() != name)
        control.setAccessibleName(name);
    // A label names the control it stands beside.
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->buddy())
        renameControl(*label->buddy());
}

// The name set here outranks every other source in renameControl.
void nameControl(QWidget& control, const QString& name) {
    control.setProperty(namedProperty, name);
    renameControl(control);
}

// Once the buddy is set, labelCaption finds this label, and the control takes the label's caption
// unless a stronger source names it.
void nameAfter(QWidget& control, QLabel& label) {
    label.setBuddy(&control);
    renameControl(control);
}

// Only titles listed in describedPictures are translated; any other title is returned as written.
// A missing title gives "", which lets renameControl fall through to the caption, the label or the
// tooltip.
QString pictureName(const QString& svgResource) {
    const QString title = svgTitle(svgResource);
    for (const char* described : describedPictures)
        if (title == QLatin1String(described))
            return QCoreApplication::translate("puckrush::pictures", described);
    return title;
}

void setShows(QWidget& picture, const QString& svgResource) {
    setShowsName(picture, pictureName(svgResource));
}

// The shown name ranks second, after a name from nameControl and above the caption.
void setShowsName(QWidget& picture, const QString& name) {
    picture.setProperty(showsProperty, name);
    renameControl(picture);
}

// The property makes toolkitAccessible give this container a ContainerAccessible. ChildrenWatch
// then reports each child as it is shown or hidden.
void leaveHiddenOut(QWidget& container) {
    container.setProperty(hidesProperty, true);
    new ChildrenWatch(container);
}

// The property and the name are set before describeControl, so the factory is installed and the
// first renameControl already uses this name.
void makeToolBar(QWidget& bar, const QString& name) {
    bar.setProperty(toolBarProperty, true);
    bar.setProperty(namedProperty, name);
    describeControl(bar);
}

} // namespace puckrush::toolkit
