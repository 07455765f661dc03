#pragma once
// Printed names of the app's classes: registries key panels by their full class name, and the
// singletons' messages use the bare one.

#include <string>
#include <typeinfo>

// The demangled, namespace-qualified name, e.g. "PopupLevel" or "Quillon::Pictura::Logic::Tool".
std::string FullTypeName(const std::type_info& type);
// The same without its namespaces: "Tool".
std::string BareTypeName(const std::type_info& type);
