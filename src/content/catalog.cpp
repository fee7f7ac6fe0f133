#include "catalog.h"

// Stub: replaced by the profile-file reader.
void Catalog::OpenCatalog(const QString& path) { path_ = path; }
std::string Catalog::ReadCatalogValue(std::string_view, std::string_view, std::string_view def) const { return std::string(def); }
std::vector<std::string> Catalog::ReadNumberedList(std::string_view, std::string_view) const { return {}; }
void Catalog::ReadSectionLines(std::string_view, std::vector<std::string>&) const {}
