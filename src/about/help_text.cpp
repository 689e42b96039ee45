#include "about/help_text.h"

namespace dormivo {

const std::string& HelpCaption() {
    static const std::string caption = "Dormivo\u3000帮助";  // an ideographic space
    return caption;
}

const std::string& HelpText() {
    static const std::string text =
        "1.选择关机模式(定时关机、计时关机)。\r\n"
        "2.选择关机时间。\r\n"
        "3.选择操作类型(关机、重启、注销、休眠、锁定/切换用户、关闭显示器)。\r\n"
        "4.点击“开始”按钮，将开始执行选定的关机任务。\r\n"
        "5.如果您想停止任务，只需按下“停止”按钮。这样将什么事也不会发生!";
    return text;
}

}  // namespace dormivo
