/*
 * Puts the texts of a language file into a live window. TranslateForm walks the named objects
 * below the form, builds one key per object and property, and hands the values it finds to
 * SetComponentProperty. That function first tries a property the object's class declares itself,
 * and falls back to the setters that pick a target by widget kind. The language object is passed
 * down throughout, because it also converts property texts and splits item lists.
 */
#include "prefs/widgets/translate_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>

#include "engine/errors.h"
#include "prefs/multi_language.h"

using engine::StrToInt;

namespace prefs {

namespace {

// A writable property that the component's class declares under the given name.
QMetaProperty DeclaredProperty(const QObject* component, const char* name)
{
    const QMetaObject* meta = component->metaObject();
    const int index = meta->indexOfProperty(name);
    // A missing property and a read-only one both come back as an invalid QMetaProperty, so
    // callers need a single isValid() test.
    if (index < 0)
        return {};
    const QMetaProperty property = meta->property(index);
    return property.isWritable() ? property : QMetaProperty();
}

// Stores text into a declared property by its type. False when the type is none
// that a language text can fill.
bool WriteDeclared(const TMultiLanguage& language, QObject* component, const QMetaProperty& property,
                   const QString& text)
{
    // A write that Qt refuses also yields false, which sends SetComponentProperty on to the
    // setters by widget kind. StrToInt throws on a malformed number, and nothing here catches it.
    switch (property.metaType().id()) {
        case QMetaType::QString: return property.write(component, language.PropertyText(text));
        case QMetaType::Int: return property.write(component, StrToInt(text));
        case QMetaType::QStringList: return property.write(component, language.SplitItems(text));
        default: return false;
    }
}

// The tab widget (or tool box) whose page the widget is, with the page's index.
template <typename Container>
Container* PageOwner(QWidget* widget, int& index)
{
    QWidget* parent = widget->parentWidget();
    // Qt puts its own widgets between a page and its container: a tab page sits in a stacked
    // widget (owner at level 1), a tool box page in a viewport inside a scroll area (owner at
    // level 2). Three levels cover both.
    for (int level = 0; parent && level < 3; ++level, parent = parent->parentWidget()) {
        if (auto* owner = qobject_cast<Container*>(parent)) {
            // A label lying directly on a tab page also reaches the tab widget within three
            // levels, but indexOf gives -1 for it, so it is not taken for the page.
            index = owner->indexOf(widget);
            return index >= 0 ? owner : nullptr;
        }
    }
    return nullptr;
}

void SetCaption(const TMultiLanguage& language, QObject* component, const QString& text)
{
    const QString caption = language.PropertyText(text);
    // QAction is no QWidget, so it has to be handled before the widget cast below.
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(caption);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget)
        return;
    int index = -1;
    // The order matters. The page tests come before the tests by kind, so a group box that serves
    // as a tab page names its tab and not its own frame. Kinds that match no branch stay
    // unchanged.
    if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(caption);
    else if (auto* tabs = PageOwner<QTabWidget>(widget, index))
        tabs->setTabText(index, caption);
    else if (auto* box = PageOwner<QToolBox>(widget, index))
        box->setItemText(index, caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(caption);
    else if (qobject_cast<QDockWidget*>(widget) || qobject_cast<QToolBar*>(widget) || widget->isWindow())
        widget->setWindowTitle(caption);
}

void SetHint(const TMultiLanguage& language, QObject* component, const QString& text)
{
    const QString hint = language.PropertyText(text);
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setToolTip(hint);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget)
        return;
    widget->setToolTip(hint);
    int index = -1;
    // A tab page gets the hint twice: on the page itself and on its tab, which is a separate area.
    if (auto* tabs = PageOwner<QTabWidget>(widget, index))
        tabs->setTabToolTip(index, hint);
}

}  // namespace

void SetItemsProperty(const TMultiLanguage& language, QObject* component, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        // The index is read before clear(), which resets it.
        const int current = combo->currentIndex();
        // Refilling would otherwise emit index changes, and connected handlers would take them for
        // a choice by the user.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(language.SplitItems(text));
        // With index 2, three new items keep the selection and two give -1. The call is needed
        // even for -1, since filling an empty combo box can itself select item 0.
        combo->setCurrentIndex(current < combo->count() ? current : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        const int current = list->currentRow();
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(language.SplitItems(text));
        list->setCurrentRow(current < list->count() ? current : -1);
    } else {
        const QMetaProperty items = DeclaredProperty(component, "items");
        if (items.isValid() && items.metaType().id() == QMetaType::QStringList)
            items.write(component, language.SplitItems(text));
    }
}

void SetComponentProperty(const TMultiLanguage& language, QObject* component, const QString& property,
                          const QString& text)
{
    if (!component)
        return;
    // Meta-object lookup is case-sensitive, so "Caption" is looked up as "caption".
    const QByteArray declared = property.toLower().toLatin1();
    const QMetaProperty own = DeclaredProperty(component, declared.constData());
    if (own.isValid() && WriteDeclared(language, component, own, text))
        return;
    if (property == QLatin1String("Caption"))
        SetCaption(language, component, text);
    else if (property == QLatin1String("Hint"))
        SetHint(language, component, text);
    else if (property == QLatin1String("Items"))
        SetItemsProperty(language, component, text);
}

void TranslateForm(const TMultiLanguage& language, QWidget* form)
{
    if (!form)
        return;
    const QString formName = form->objectName();
    static const QString kProperties[] = {QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral("Items")};
    const QList<QObject*> components = form->findChildren<QObject*>();
    for (QObject* component : components) {
        const QString name = component->objectName();
        // Without a name no key can be formed.
        if (name.isEmpty())
            continue;
        const QString prefix = formName + QLatin1Char('.') + name + QLatin1Char('.');
        for (const QString& property : kProperties) {
            const QString key = prefix + property;
            const QString value = language.ReadValue(key);
            // ReadValue handing back the key itself is taken as "no entry". An empty value differs
            // from the key and is therefore applied.
            if (value != key)
                SetComponentProperty(language, component, property, value);
        }
    }
    // findChildren does not include the form, so its title needs a key of its own, with no
    // component part.
    const QString key = formName + QStringLiteral(".Caption");
    const QString value = language.ReadValue(key);
    if (value != key)
        form->setWindowTitle(value);
}

}  // namespace prefs
