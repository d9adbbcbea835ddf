// The entry of quorvane-http.so, the module that holds the program's HTTP client so that Qt's
// network library is loaded only when something is downloaded (HttpModuleClient).
#include "platform/HttpModuleClient.h"
#include "platform/qt/QtHttpClient.h"

extern "C" __attribute__((visibility("default"))) qv::HttpClient* QV_HTTP_MODULE_ENTRY() {
    return new qv::QtHttpClient();
}
