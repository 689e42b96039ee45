; The setup program of the Windows program: a per-user install that needs no
; administrator rights. Built by scripts/package-windows.sh, which passes
;   VERSION    the program's version (x.y.z)
;   PUBLISHER  who publishes it (the version record, the uninstall entry)
;   STAGE      the folder holding dormivo.exe, dormivo.com, README.txt, LICENSE.txt, THIRD-PARTY.md
;   OUTFILE    the setup program to write
; Silent: "setup.exe /S" installs, "uninstall.exe /S" removes the program and
; keeps the settings; "uninstall.exe /S /REMOVESETTINGS" removes them too.
; Both close a Dormivo running from the install folder first (it saves its
; settings); without /S they ask before. The setup starts the closed program
; again, and it takes up the task it had. The uninstaller does not close a
; program with a running task unless the user agrees: "uninstall.exe /S"
; then ends with exit status 2 and changes nothing (stop the task first:
; dormivo.com --stop).
; A 64-bit setup for a 64-bit program (it also runs where no 32-bit layer is).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!addincludedir "${__FILEDIR__}"
!include "close_running.nsh"

!define PRODUCT "Dormivo"
!ifndef PUBLISHER
!error "PUBLISHER is given by scripts/package-windows.sh (the project's one publisher name)"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dormivo"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Dormivo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Copyright (c) ${PUBLISHER}, MIT license"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\dormivo.exe"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

!insertmacro CLOSE_RUNNING_FUNCTION ""
!insertmacro CLOSE_RUNNING_FUNCTION "un."

Section "Dormivo" SecProgram
    SetShellVarContext current
    ; An upgrade: the running program's files cannot be replaced.
    Call CloseRunningDormivo
    SetOutPath "$INSTDIR"
    File "${STAGE}\dormivo.exe"
    File "${STAGE}\dormivo.com"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\THIRD-PARTY.md"
    SetOutPath "$INSTDIR\Language"
    File "${STAGE}\Language\*.ini"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Dormivo.lnk" "$INSTDIR\dormivo.exe" "" "$INSTDIR\dormivo.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dormivo.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; An upgrade: the program that was closed comes back, in the tray, and
    ; takes up the task the old one handed over.
    ${If} $DormivoClosed == 1
        Exec '"$INSTDIR\dormivo.exe" -s'
    ${EndIf}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.CloseRunningDormivo
    ; The entry stays as long as the program does: the user can try again.
    Delete "$INSTDIR\dormivo.exe"
    ${If} ${FileExists} "$INSTDIR\dormivo.exe"
        Abort "无法删除 $INSTDIR\dormivo.exe"
    ${EndIf}
    Delete "$INSTDIR\dormivo.com"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\THIRD-PARTY.md"
    Delete "$INSTDIR\Language\*.ini"
    RMDir "$INSTDIR\Language"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Dormivo.lnk"
    ; The autorun link the program makes ("自动运行") is named after the .exe.
    Delete "$SMSTARTUP\dormivo.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ; The settings stay for a later install unless the user asks otherwise.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        StrCpy $2 "remove"
    ${ElseIfNot} ${Silent}
        MessageBox MB_YESNO|MB_DEFBUTTON2 "是否同时删除设置 (%APPDATA%\dormivo\set.ini)？" /SD IDNO IDNO keep
        StrCpy $2 "remove"
        keep:
    ${EndIf}
    ${If} $2 == "remove"
        Delete "$APPDATA\dormivo\set.ini"
        RMDir "$APPDATA\dormivo"
    ${EndIf}
SectionEnd
