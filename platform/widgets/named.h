#pragma once
// Controls carry their own name: the interface language addresses a control by its
// object name.
#include <QString>

namespace platform {

// object, with its object name set.
template <class W>
W* Named(W* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

template <class W>
W* Named(W* object, const char* name)
{
    return Named(object, QString::fromLatin1(name));
}

}  // namespace platform
