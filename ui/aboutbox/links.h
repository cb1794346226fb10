#pragma once
// Where the three links of the about box lead, and the author's name and the
// credited work's address it shows. They are settings of this program, kept
// here so that a new address needs one edit only (the web page's about box
// reads them too). Plain ASCII.

namespace orv {

// The author, over the title.
inline constexpr char authorName[] = "Dario Castellani";
// The address of the work the program animates, under the credit.
inline constexpr char creditAddress[] = "https://venturelli.example/relativity/";

// Writes a mail to the author (the e-mail link).
inline constexpr char authorMailLink[] = "mailto:dario.castellani@pelmora.example";
// The maker's home page (the home-page link).
inline constexpr char homePageLink[] = "https://pelmora.example/";
// The second site, the virtual museum of laboratory instruments.
inline constexpr char siteLink[] = "https://tirlandi.example/museum/";

} // namespace orv
