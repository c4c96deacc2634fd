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

QString SqlEntidades(const QString& programa) {
    return QStringLiteral(
               "SELECT DISTINCT %1 E.ID_ENTIDADE \"Entidade\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\", "
               "       E.CPF_CNPJ \"CPF / CNPJ\" FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.RELACIONAMENTO_ENTIDADE R "
               " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
               "   AND R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM ZELTA_VEN.ITEM_SETUP_ENTIDADE I, "
               "       ZELTA_VEN.SETUP_ENTIDADE S WHERE I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE "
               "                                    AND S.USERNAME = USER) "
               " ORDER BY 2")
        .arg(programa);
}

QString SqlPrecosFrete(const QString& programa, int empresa) {
    return QStringLiteral(
               "SELECT %1 ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\", "
               "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" "
               "  FROM ZELTA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = %2 ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE")
        .arg(programa)
        .arg(empresa);
}

QString SqlNaturezasCarga(const QString& programa) {
    return QStringLiteral(
               "SELECT %1 ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" "
               "  FROM ZELTA_PEC.NATUREZA_CARGA WHERE SITUACAO <> 'I'")
        .arg(programa);
}

} // namespace zelta::pesquisafrete
