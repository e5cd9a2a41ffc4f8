#pragma once

namespace tavik {

// Lets the C library read the system's time zone once for the whole run. While TZ is unset, glibc
// looks at /etc/localtime again (a file system call) on every conversion to local time, which a
// screen dating hundreds of rows pays hundreds of times; naming that same file in TZ
// (":/etc/localtime", which Qt reads as the system zone) makes it read the file once. A TZ already
// set is left as it is. Called at the start of the program, before any local time is read.
void readLocalTimeZoneOnce();

}  // namespace tavik
