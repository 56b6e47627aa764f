#pragma once

// "Setup.ini" lets the user reword the window's questions and set the tolerance. Every caption missing from it is
// written back with its default, so after the first run the file lists them all, ready for editing.

struct CaptionSetting
{
    const char *key;
    const char *defaultText; // Windows-1252, as the file has always held it
};

inline constexpr CaptionSetting BeerComment{"BeerComment", "Nombre de verres de bi\xE8re :"};
inline constexpr CaptionSetting BeerCc{"BeerCc", "(33cl = 1 verre)"};
inline constexpr CaptionSetting WineComment{"WineComment", "Nombre de verres de vin :"};
inline constexpr CaptionSetting WineCc{"WineCc", "(12cl = 1 verre)"};
inline constexpr CaptionSetting AlcoolComment{"AlcoolComment", "Nombre de verres d'alcool :"};
inline constexpr CaptionSetting AlcoolCc{"AlcoolCc", "(5cl = 1 verre)"};
inline constexpr CaptionSetting AnalyzeComment{"AnalyzeComment", "Analyse sur les 10 derniers jours"};

inline constexpr char ToleranceKey[] = "Tolerance";
inline constexpr int DefaultTolerance = 3;
