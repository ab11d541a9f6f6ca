// The maker's pages the client names, and the pages it ships. Outside addresses open in the
// desktop's web browser (desktopbrowser.h); the shipped pages are read from the program's folder.
#pragma once

namespace client {

// The support page: the help buttons of the network settings and the LAN search.
inline constexpr const char* SupportPageUrl = "https://support.morvane.example/";
// The maker's web site: the login window's "咨询", the main window's title and logo.
inline constexpr const char* VendorPageUrl = "https://www.morvane.example/";
// The contact page: "在线咨询" of the navigation home page.
inline constexpr const char* ContactPageUrl = "https://support.morvane.example/contact/";

// The pages folder beside the program, and the notice page the navigation home page shows in it.
inline constexpr const char* PagesFolder = "vxmuikhxs";
inline constexpr const char* NoticePage = "vxmuikhxs/notice.html";

}  // namespace client
