// Header of the incoming-invoice detail window: the note total and the exits
// that recompute it, the company exit and the access-key exit.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <exception>

namespace zelta {

namespace {

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(QObject*) {
    if (v_nf_importacao_cat108) return;
    db::Query& n = nota();
    try {
        if (!editando(n)) n.edit();
        auto v = [&n](const char* campo) -> long double {
            const db::Field& f = n.fieldByName(QString::fromLatin1(campo));
            return f.isNull() ? 0.0L : static_cast<long double>(f.asFloat());
        };
        const long double total = v("TOTAL_PRODUTOS") - v("DESCONTOS") + v("FRETE") + v("DESPESAS_ACESSORIAS") + v("VALOR_IPI") +
                                  v("SUBSTITUICAO_ICMS") + v("VALOR_SERVICO");
        n.fieldByName(QStringLiteral("VALOR_TOTAL")).setAsFloat(static_cast<double>(total));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // A zero total would be saved as if it were the note's value: say what
        // went wrong and leave the total the clerk saw.
        const auto* erro = dynamic_cast<const Exception*>(&e);
        ui::Dialogs::messageDlg(QStringLiteral("Não foi possível calcular o Valor Total da nota: ") +
                                    (erro ? erro->message() : QString::fromUtf8(e.what())),
                                ui::mtError, ui::mbOK);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit6Exit(QObject* sender) {
    if (editando(nota())) Valor_Total(sender);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit27Exit(QObject* sender) {
    if (editando(nota())) Valor_Total(sender);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    const double produtos = n.fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat();
    if (produtos > 0) Valor_Total(sender);
    new_total_produtos = produtos;
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    new_descontos = n.fieldByName(QStringLiteral("DESCONTOS")).asFloat();
    // A discount given on the note leaves no room for one per item.
    const bool descontoItem = new_descontos <= 0;
    if (F_Item) {
        for (ui::DBEdit* e : {F_Item->edtPercentualDesconto, F_Item->edtValorDesconto}) {
            if (!e) continue;
            e->setEnabled(descontoItem);
            PintaCampo(e, descontoItem);
        }
    }
    if (n.fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat() > 0) Valor_Total(sender);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    new_despesas_acessorias = n.fieldByName(QStringLiteral("DESPESAS_ACESSORIAS")).asFloat();
    if (n.fieldByName(QStringLiteral("TOTAL_PRODUTOS")).asFloat() > 0) Valor_Total(sender);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(QObject* sender) { Valor_Total(sender); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    db::Field& empresa = n.fieldByName(QStringLiteral("CODIGO_EMPRESA"));
    db::Query dados(DataBaseName());
    dados.open(QStringLiteral("SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM ZELTA_FIS.EMPRESA E "
                              "LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
                              "WHERE E.CODIGO_EMPRESA = :EMPRESA AND ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
               {{QStringLiteral("EMPRESA"), empresa.value()}});
    if (empresa.isNull() || dados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Empresa não permitida ou não cadastrada!"), ui::mtError, ui::mbOK);
        empresa.clear();
        for (const char* c : {"RAZAO_SOCIAL_EMPRESA", "UF_EMPRESA", "CODIGO_PAIS"}) n.fieldByName(QString::fromLatin1(c)).clear();
        if (DBEdit5->isVisible() && DBEdit5->isEnabled()) DBEdit5->setFocus();
        throw Abort();
    }
    n.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).setValue(dados.fieldByName(QStringLiteral("RAZAO_SOCIAL")).value());
    n.fieldByName(QStringLiteral("UF_EMPRESA")).setValue(dados.fieldByName(QStringLiteral("UF")).value());
    n.fieldByName(QStringLiteral("CODIGO_PAIS")).setValue(dados.fieldByName(QStringLiteral("CODIGO_PAIS")).value());
    ExibeChaveAcesso();
    // Another company may see the key differently: query it again.
    if (!n.fieldByName(QStringLiteral("CHAVE_ACESSO_NFE")).asString().trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(sender);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(QObject*) {
    const QString chave = nota().fieldByName(QStringLiteral("CHAVE_ACESSO_NFE")).asString().trimmed();
    if (chave.isEmpty()) {
        ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    ExibeChaveAcesso();
    if (chave != v_ChaveAcessoNfe) {
        SincronizaTecnoSpeed = 0;
        if (ConsultaSituacaoChaveSefaz) ConsultaSituacaoChaveSefaz(chave);
        // A key that passed is not queried again on the next exit.
        v_ChaveAcessoNfe = chave;
    }
}

} // namespace zelta
