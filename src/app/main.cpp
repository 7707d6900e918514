// Quobel: starts Qt, the platform and the game's first window, the title.
#include <QApplication>

#include "app/GameWindows.h"
#include "frontend/Program.h"
#include "qt/QtPlatform.h"
#include "state/Runtime.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the game decides when it ends
    quobel::installFontSubstitutes();
    quobel::QtPlatform platform;
    quobel::Runtime& rt = quobel::Runtime::get();
    rt.install(&platform);
    quobel::registerGameWindows();

    rt.dispatch([] { quobel::startProgram(); });

    const int code = rt.ending() ? 0 : app.exec();
    rt.install(nullptr);
    return code;
}
