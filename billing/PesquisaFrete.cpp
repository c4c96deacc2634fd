#include "billing/PesquisaFrete.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"

#include <QAbstractButton>

namespace zelta::pesquisafrete {

QVariant Pesquisa(const QString& sql, int resultado, int padrao) {
    // The library creates the dialog at start-up; a window opened on its own creates it once.
    if (!F_PesquisaGlobal2 && Application) F_PesquisaGlobal2 = Application->createForm<TF_PesquisaGlobal2>();
    if (!F_PesquisaGlobal2) throw Exception(QStringLiteral("Pesquisa não disponível: a biblioteca não foi iniciada."));
    return F_PesquisaGlobal2->Open(sql, resultado, padrao, 1, pgWordSearch);
}

QVariant PesquisaPalavra(const QString& sql, int resultado) {
    if (!F_PesquisaGlobal && Application) F_PesquisaGlobal = Application->createForm<TF_PesquisaGlobal>();
    if (!F_PesquisaGlobal) throw Exception(QStringLiteral("Pesquisa não disponível: a biblioteca não foi iniciada."));
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

void LigaF3(QWidget* campo, QAbstractButton* botao) {
    ui::ControlEvents::of(campo)->onKeyDown = [botao](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !botao->isEnabled()) return;
        key = 0;
        botao->click();
    };
}

} // namespace zelta::pesquisafrete
