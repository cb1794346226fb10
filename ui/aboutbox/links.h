#pragma once
// Where the three links of the about box lead. They are settings of this
// program, kept here so that a new address needs one edit only.

namespace orv {

// Writes a mail to the author (the e-mail link).
inline constexpr char authorMailLink[] = "mailto:dario.castellani@pelmora.example";
// The maker's home page (the home-page link).
inline constexpr char homePageLink[] = "https://pelmora.example/";
// The second site, the virtual museum of laboratory instruments.
inline constexpr char siteLink[] = "https://tirlandi.example/museum/";

} // namespace orv
