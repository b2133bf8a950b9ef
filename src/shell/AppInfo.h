// The program's name, version, legal notice and web addresses.
#pragma once

#include "Version.h"

namespace orrinvale {

inline constexpr const char* kVersionText = "Orrinvale v" ORRINVALE_VERSION_FULL;
inline constexpr const char* kLegalNotice =
    "Copyright \u00A9 2026 Brindlework Software. Free to use for teaching and learning.";
inline constexpr const char* kCompanyUrl = ORRINVALE_COMPANY_URL;
inline constexpr const char* kProductUrl = ORRINVALE_PRODUCT_URL;

}  // namespace orrinvale
