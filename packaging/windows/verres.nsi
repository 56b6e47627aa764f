; The per-user installer of Verres for Windows, made by ./package-windows with makensis.
;   makensis -DVERSION=<x.y.z> -DSTAGE=<folder of the portable build> -DFILES=<uninstall list> -DOUTFILE=<setup.exe>
; No administrator: it installs into %LOCALAPPDATA%\Programs\Verres, a folder the user can write, so that the daily
; window keeps its files beside its executable as it was designed to. Its uninstaller removes the programs and the
; shortcuts it made, never Conso.ini, Setup.ini or a monthly archive, so a later install finds the history whole.

; A 64-bit installer for 64-bit programs: it runs wherever they can, and under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

Name "Verres"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Verres"
; An earlier install, wherever the user put it, is upgraded in place so that it keeps its data.
InstallDirRegKey HKCU "Software\Verres" "InstallLocation"
BrandingText "Verres ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Verres"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Verres"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Verres"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Verres"

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_WELCOMEPAGE_TEXT "Verres vous demande une fois par jour vos verres de bière, de vin et d'alcool, et garde \
    son historique dans le dossier du programme.$\r$\n$\r$\nL'installation ne demande pas de droits d'administrateur. \
    Une installation plus ancienne est mise à jour, et ses données sont gardées."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\verres.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer Verres"
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Les programmes de Verres et leurs raccourcis seront supprimés. Vos données \
    (Conso.ini, Setup.ini et les archives mensuelles) restent dans le dossier."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Verres et le bilan de consommation" SectionPrograms
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\Désinstaller Verres.exe"

    CreateShortCut "$SMPROGRAMS\Verres.lnk" "$INSTDIR\verres.exe" "" "$INSTDIR\verres.exe" 0 SW_SHOWNORMAL "" \
        "Vos verres du jour"
    CreateShortCut "$SMPROGRAMS\Bilan de consommation.lnk" "$INSTDIR\verres-bilan.exe" "" \
        "$INSTDIR\verres-bilan.exe" 0 SW_SHOWNORMAL "" "Tout l'historique de Verres"

    WriteRegStr HKCU "Software\Verres" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Verres"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Verres"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\verres.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Désinstaller Verres.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Désinstaller Verres.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The original's way to be asked every day: started with each session.
Section "Lancer Verres à l'ouverture de la session" SectionStartup
    CreateShortCut "$SMSTARTUP\Verres.lnk" "$INSTDIR\verres.exe" "" "$INSTDIR\verres.exe" 0 SW_SHOWNORMAL "" \
        "Vos verres du jour"
SectionEnd

Section "-ForgetStartupWhenUnchecked"
    ${IfNot} ${SectionIsSelected} ${SectionStartup}
        Delete "$SMSTARTUP\Verres.lnk"
    ${EndIf}
SectionEnd

Function .onInit
    ; An upgrade keeps the user's choice: a Startup shortcut removed since the last install is not brought back.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIfNot} ${FileExists} "$SMSTARTUP\Verres.lnk"
        !insertmacro UnselectSection ${SectionStartup}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ; The files this version installed, by name: whatever else is in the folder is the user's.
    !include "${FILES}"
    Delete "$INSTDIR\Désinstaller Verres.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Verres.lnk"
    Delete "$SMPROGRAMS\Bilan de consommation.lnk"
    Delete "$SMSTARTUP\Verres.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\Verres"
SectionEnd
