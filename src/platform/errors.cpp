/*
 * Maps run-time error numbers to the descriptions the runtime reports, and throws them as
 * RuntimeError. FileWriteError takes its number from the cause of a failed write and builds its
 * message from that number's description and the path. raiseError throws either a bare number,
 * with its description looked up, or a number with the caller's own text.
 */
#include "platform/errors.h"

#include <new>
#include <utility>

namespace plat {

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number), description_(description) {}

namespace {
// Sorts the causes into four classic numbers: 61 for a full disk, 70 for every refusal or
// ownership case, 76 for a missing or non-folder path, and 75 for the rest. For example,
// ReadOnlyFile gives 70, while NameTooLong breaks out of the switch and gets 75.
int numberOf(FileWriteError::Why why) {
    switch (why) {
    case FileWriteError::Why::DiskFull: return errDiskFull;
    case FileWriteError::Why::NoPermission:
    case FileWriteError::Why::FileNoPermission:
    case FileWriteError::Why::ReadOnlyFile:
    case FileWriteError::Why::ForeignLink:
    case FileWriteError::Why::KeptForItsOwner:
    case FileWriteError::Why::SecondName:
    case FileWriteError::Why::NarrowerThanFolder: return errPermission;
    case FileWriteError::Why::NotAFolder:
    case FileWriteError::Why::NoFolder: return errPathNotFound;
    case FileWriteError::Why::JournalNamesTaken:
    case FileWriteError::Why::NameTooLong:
    case FileWriteError::Why::Other: break;
    }
    return errPathFileAccess;
}
}  // namespace

// numberOf runs twice, once for the base number and once for the message. The message is the
// description, a full-width colon, then the path. The path is moved only after the base has used
// it.
FileWriteError::FileWriteError(std::string path, Why why, int systemError)
    : RuntimeError(numberOf(why), errorDescription(numberOf(why)) + "：" + path),
      path_(std::move(path)),
      why_(why),
      systemError_(systemError) {}

// Any number not listed, including every application-defined one, falls through to the generic
// default text.
std::string errorDescription(int number) {
    switch (number) {
    case 3: return "无 GoSub 返回";
    case 5: return "无效的过程调用或参数";
    case 6: return "溢出";
    case 7: return "内存溢出";
    case 9: return "下标越界";
    case 10: return "该数组被固定或暂时锁定";
    case 11: return "除数为零";
    case 13: return "类型不匹配";
    case 28: return "堆栈空间溢出";
    case 52: return "文件名或文件号错误";
    case 53: return "文件未找到";
    case 54: return "文件模式错误";
    case 55: return "文件已打开";
    case 57: return "设备 I/O 错误";
    case 61: return "磁盘已满";
    case 62: return "输入超出文件尾";
    case 70: return "没有权限";
    case 71: return "磁盘未准备好";
    case 75: return "路径/文件访问错误";
    case 76: return "路径未找到";
    case 91: return "对象变量或 With 块变量未设置";
    case 340: return "控件数组元素不存在";
    case 380: return "无效属性值";
    case 424: return "要求对象";
    case 429: return "ActiveX 部件不能创建对象";
    case 438: return "对象不支持该属性或方法";
    case 481: return "无效图片";
    case 482: return "打印机错误";
    case 32755: return "选择了“取消”";
    default: return "应用程序定义的错误或对象定义的错误";
    }
}

// Both overloads always throw, as their noreturn declarations require.
void raiseError(int number) { throw RuntimeError(number, errorDescription(number)); }
void raiseError(int number, const std::string& description) { throw RuntimeError(number, description); }

}  // namespace plat
