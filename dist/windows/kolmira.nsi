; The Windows installer: the program's laid-out folder (scripts/windows-deploy) into
; Program Files, a Start menu entry, an entry in the list of installed programs, and an
; uninstaller that removes what was installed and nothing else (the user's %APPDATA%\kolmira,
; settings and data, stays). /S installs or uninstalls silently.
; Made by the kolmira_packages target of dist/CMakeLists.txt, which defines:
;   VERSION    the program's version (x.y.z)
;   PUBLISHER  the maker's name
;   ICON       the program's icon (.ico)
;   FOLDER     the laid-out folder
;   FILES      the list of its files to remove on uninstall (dist/windows/uninstall-list)
;   OUTFILE    the setup program to write
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kolmira"
!define SHORTCUT "$SMPROGRAMS\Kolmira.lnk"

Name "Kolmira"
Caption "Kolmira ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kolmira"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
BrandingText "Kolmira ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 ProductName "Kolmira"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 LegalCopyright "${PUBLISHER}"
VIAddVersionKey /LANG=1033 FileDescription "Kolmira ${VERSION} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kolmira.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A 64-bit installer (it starts on 64-bit Windows only, as the program), so its registry is the
; 64-bit one. The program is installed for the machine: its shortcut goes in every user's Start
; menu.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Kolmira"
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\kolmira.exe" "" "$INSTDIR\kolmira.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "Kolmira"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\kolmira.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; Only the files the installer put there: a folder the user chose that held other files keeps
; them (and itself).
Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
