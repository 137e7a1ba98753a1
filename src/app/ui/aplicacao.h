#pragma once
// The program's application object: a failure that escapes an event handler does not take
// the program down. It shows the general error message (with the failure's own text) and
// goes to the log file in the data folder, and the program goes on.
#include <QApplication>

class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // What happens to a failure that escaped: the log line and the message box.
    static void TratarErro(const QString& oQue);
};
