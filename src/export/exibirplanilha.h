#pragma once
// Shows a saved workbook to the user. The program opens it with the desktop's default
// application; tests install their own to record what would be shown.
#include <QString>

class IExibirPlanilha {
public:
    virtual ~IExibirPlanilha() = default;
    // False when the workbook could not be handed to any application.
    virtual bool Exibir(const QString& arquivo) = 0;
};

// Opens the file with the desktop's default application for it; false when the desktop has
// none for its type (nothing would open, though the desktop says it did).
class TExibirPlanilhaDesktop : public IExibirPlanilha {
public:
    bool Exibir(const QString& arquivo) override;
};

// The installed one (never null: the desktop one when nothing is installed).
IExibirPlanilha& ExibidorPlanilha();
// Installs `e` (not owned); nullptr restores the desktop one. Returns the previous one.
IExibirPlanilha* InstalarExibidorPlanilha(IExibirPlanilha* e);
