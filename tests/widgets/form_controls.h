#pragma once
// What the language tests need to know of a form's controls.
#include <QDialog>
#include <QObject>
#include <QWidget>

// True when o is a component of form itself and not of a dialog that form owns.
inline bool BelongsTo(const QObject* o, const QWidget* form)
{
    for (const QObject* p = o->parent(); p; p = p->parent()) {
        if (p == form)
            return true;
        if (qobject_cast<const QDialog*>(p))
            return false;
    }
    return false;
}
