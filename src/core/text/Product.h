// The product's name and version as the maker's update page names them, and
// the maker's addresses. Every link, note and footer takes them from here.
#pragma once

// The maker's web site; the update check reads its address from the settings,
// with this as the default.
inline constexpr char kMakerSite[] = "https://www.kestrum.com/";
// The product's page on that site: the links, the private documents' note and
// the answer to a new version all lead here.
inline constexpr char kProductPage[] = "https://www.kestrum.com/velotra.htm";
inline constexpr char kMakerName[] = "Kestrum";
inline constexpr char kMakerAddress[] = "www.kestrum.com";  // as printed
inline constexpr char kMakerEmail[] = "support@kestrum.com";
// The title of the update page when this version is the newest.
inline constexpr char kVersionTitle[] = "v20";
inline constexpr char kVersionText[] = "Version 2.0";
// The update page, relative to the site's address.
inline constexpr char kUpdatePagePath[] = "downloads/products/velotra/update.htm";
