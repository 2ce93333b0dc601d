#pragma once

#include <QAccessible>

namespace Platform {

// Makes a screen reader meet every widget whose class is named className
// in the given role, rather than as a plain panel.
void SetAccessibleRole(const char* className, QAccessible::Role role);

}  // namespace Platform
