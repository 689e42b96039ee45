; Closes the Dormivo that runs from the install folder in the user's session
; before its files are replaced or removed: a running .exe cannot be
; overwritten or deleted, and a program still running after an uninstall
; would write set.ini back.
;
; It is told that it must end as the system tells it at log off, with the
; flag an installer's restart manager uses (WM_QUERYENDSESSION, then
; WM_ENDSESSION with ENDSESSION_CLOSEAPP) to its application window: the
; program then saves its settings, leaves a running task for the program
; that follows it (task-handover.txt beside set.ini) and ends. It answers
; WM_QUERYENDSESSION "no" while a task runs: the setup goes on (the new
; program takes the task up; DormivoClosed tells the setup to start it), the
; uninstaller asks whether to cancel the task, and a silent uninstaller
; declines. Interactive setups ask first; silent ones (/S) close it without
; asking. The prompts name no buttons: the system labels them in its own
; language.
;
; !insertmacro CLOSE_RUNNING_FUNCTION "" defines CloseRunningDormivo for
; the setup, with "un." un.CloseRunningDormivo for the uninstaller. Either
; returns with the program gone or aborts (silent: exit status 2).

Var DormivoClosed ; "1" once a running program was closed

!define /ifndef WM_QUERYENDSESSION 0x0011
!define /ifndef WM_ENDSESSION 0x0016
!define /ifndef ENDSESSION_CLOSEAPP 0x1
!define /ifndef SMTO_ABORTIFHUNG 0x2
; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE
!define DORMIVO_PROCESS_ACCESS 0x101001
!define DORMIVO_APPLICATION_CLASS "DormivoApplication"
; How long the program may take to save and end (ms).
!define DORMIVO_EXIT_TIMEOUT 15000

!macro CLOSE_RUNNING_FUNCTION PREFIX
Function ${PREFIX}CloseRunningDormivo
    Push $R0 ; a window of the program's class
    Push $R1 ; its process id, then the answer of a message
    Push $R2 ; the process
    Push $R3 ; the process's executable
    Push $R4 ; "asked" once the user has agreed
    Push $R5 ; whether it handled WM_ENDSESSION
    Push $R6 ; its answer to WM_QUERYENDSESSION: 0 while a task runs
    StrCpy $R4 ""
    StrCpy $R0 0
    next_window:
        System::Call 'user32::FindWindowExW(p 0, p R0, w "${DORMIVO_APPLICATION_CLASS}", p 0) p .R0'
        StrCmp $R0 0 done
        System::Call 'user32::GetWindowThreadProcessId(p R0, *i .R1)'
        System::Call 'kernel32::OpenProcess(i ${DORMIVO_PROCESS_ACCESS}, i 0, i R1) p .R2'
        StrCmp $R2 0 next_window
        StrCpy $R3 ""
        System::Call 'kernel32::QueryFullProcessImageNameW(p R2, i 0, w .R3, *i ${NSIS_MAX_STRLEN})'
        ; Another copy (a portable one, say) is none of our business.
        StrCmp $R3 "$INSTDIR\dormivo.exe" close_it
        System::Call 'kernel32::CloseHandle(p R2)'
        Goto next_window
    close_it:
        StrCpy $R6 1
        System::Call 'user32::SendMessageTimeoutW(p R0, i ${WM_QUERYENDSESSION}, p 0, p ${ENDSESSION_CLOSEAPP}, i ${SMTO_ABORTIFHUNG}, i 5000, *p .R6)'
!if "${PREFIX}" == "un."
        ; Uninstalled, the task would be gone for good: asked, never silent.
        StrCmp $R6 0 0 ask
        MessageBox MB_YESNO|MB_DEFBUTTON2|MB_ICONEXCLAMATION \
            "Dormivo 正在运行，并且有一个尚未执行的任务。$\n$\n卸载会关闭 Dormivo 并取消这个任务。要继续卸载吗？" \
            /SD IDNO IDYES agreed
        System::Call 'kernel32::CloseHandle(p R2)'
        Abort "Dormivo 有一个正在进行的任务：已取消卸载。"
    ask:
!endif
        StrCmp $R4 "asked" send
!if "${PREFIX}" == "un."
        MessageBox MB_YESNO|MB_ICONEXCLAMATION \
            "Dormivo 正在运行。$\n$\n要关闭它（设置会先保存）并继续卸载吗？" \
            /SD IDYES IDYES agreed
!else
        MessageBox MB_YESNO|MB_ICONEXCLAMATION \
            "Dormivo 正在运行。$\n$\n要关闭它（设置会先保存，正在进行的任务由新安装的 Dormivo 接着执行）并继续安装吗？" \
            /SD IDYES IDYES agreed
!endif
        System::Call 'kernel32::CloseHandle(p R2)'
        Abort "Dormivo 正在运行：已取消。"
    agreed:
        StrCpy $R4 "asked"
    send:
        System::Call 'user32::SendMessageTimeoutW(p R0, i ${WM_ENDSESSION}, p 1, p ${ENDSESSION_CLOSEAPP}, i ${SMTO_ABORTIFHUNG}, i ${DORMIVO_EXIT_TIMEOUT}, *p .R1) p .R5'
    wait:
        ; WAIT_OBJECT_0: it has ended.
        System::Call 'kernel32::WaitForSingleObject(p R2, i ${DORMIVO_EXIT_TIMEOUT}) i .R1'
        StrCmp $R1 0 closed
        ; It has done its end-of-session work (saved): like Windows after
        ; WM_ENDSESSION, end the process if it lingers.
        StrCmp $R5 0 ask_again
        System::Call 'kernel32::TerminateProcess(p R2, i 0)'
        System::Call 'kernel32::WaitForSingleObject(p R2, i 5000) i .R1'
        StrCmp $R1 0 closed
    ask_again:
        ; It may be showing a message (set.ini could not be written).
        MessageBox MB_YESNO|MB_ICONSTOP \
            "Dormivo 没有退出。请在它的窗口里确认提示，或者退出它。$\n$\n要再等它退出吗？" \
            /SD IDNO IDYES wait
        System::Call 'kernel32::CloseHandle(p R2)'
        Abort "Dormivo 没有退出：已取消。"
    closed:
        System::Call 'kernel32::CloseHandle(p R2)'
        StrCpy $DormivoClosed 1
        ; Its windows are gone: look again from the start.
        StrCpy $R0 0
        Goto next_window
    done:
        Pop $R6
        Pop $R5
        Pop $R4
        Pop $R3
        Pop $R2
        Pop $R1
        Pop $R0
FunctionEnd
!macroend
