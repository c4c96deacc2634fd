// Header of the incoming-invoice detail window: the note total and the exits
// that recompute it, the company exit and the access-key exit.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/RateioNotaEntrada.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Application.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <exception>

namespace zelta {

using detalhe_entrada::editando;

namespace {


// Companies the user may use, for the company search.
const char* const kSqlEmpresasPermitidas = R"(SELECT /*PRG #1754*/ E.CODIGO_EMPRESA "Código Empresa", E.RAZAO_SOCIAL "Razão Social"
  FROM ZELTA_FIS.EMPRESA E
 WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.CODIGO_EMPRESA)";

const char* const kSqlPesquisaFornecedor = R"(SELECT /*PRG #1754*/ F.RAZAO_SOCIAL "Razão Social", F.CODIGO_FORNECEDOR "Código",
       F.CGC "CGC", F.NOME_FANTASIA "Fantasia"
  FROM ZELTA_MAT.FORNECEDOR F
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE)";

const char* const kSqlPesquisaCliente = R"(SELECT /*PRG #1754*/ C.RAZAO_SOCIAL "Razão Social", C.CODIGO_CLIENTE "Código",
       C.CNPJ "CGC", C.NOME_FANTAZIA "Fantasia"
  FROM ZELTA_FIN.CLIENTE C
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE)";

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(QObject*) {
    if (v_nf_importacao_cat108) return;
    detalhe_entrada::CalculaValorTotalNota(nota());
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
    const core::Decimal produtos = n.fieldByName("TOTAL_PRODUTOS").asDecimal();
    if (produtos > 0) Valor_Total(sender);
    new_total_produtos = produtos;
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    new_descontos = n.fieldByName("DESCONTOS").asDecimal();
    // A discount given on the note leaves no room for one per item.
    const bool descontoItem = new_descontos <= 0;
    if (F_Item) {
        for (ui::DBEdit* e : {F_Item->edtPercentualDesconto, F_Item->edtValorDesconto}) {
            if (!e) continue;
            e->setEnabled(descontoItem);
            PintaCampo(e, descontoItem);
        }
    }
    if (n.fieldByName("TOTAL_PRODUTOS").asDecimal() > 0) Valor_Total(sender);
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    new_despesas_acessorias = n.fieldByName("DESPESAS_ACESSORIAS").asDecimal();
    if (n.fieldByName("TOTAL_PRODUTOS").asDecimal() > 0) Valor_Total(sender);
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(QObject* sender) { Valor_Total(sender); }

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(QObject* sender) {
    db::Query& n = nota();
    if (!editando(n)) return;
    db::Field& empresa = n.fieldByName("CODIGO_EMPRESA");
    db::Query dados(DataBaseName());
    dados.open(QStringLiteral("SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM ZELTA_FIS.EMPRESA E "
                              "LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
                              "WHERE E.CODIGO_EMPRESA = :EMPRESA AND ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
               {{QStringLiteral("EMPRESA"), empresa.value()}});
    if (empresa.isNull() || dados.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Empresa não permitida ou não cadastrada!"), ui::mtError, ui::mbOK);
        empresa.clear();
        for (const char* c : {"RAZAO_SOCIAL_EMPRESA", "UF_EMPRESA", "CODIGO_PAIS"}) n.fieldByName(c).clear();
        if (DBEdit5->isVisible() && DBEdit5->isEnabled()) DBEdit5->setFocus();
        throw Abort();
    }
    n.fieldByName("RAZAO_SOCIAL_EMPRESA").setValue(dados.fieldByName("RAZAO_SOCIAL").value());
    n.fieldByName("UF_EMPRESA").setValue(dados.fieldByName("UF").value());
    n.fieldByName("CODIGO_PAIS").setValue(dados.fieldByName("CODIGO_PAIS").value());
    ExibeChaveAcesso();
    // Another company may see the key differently: query it again.
    if (!n.fieldByName("CHAVE_ACESSO_NFE").asString().trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(sender);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit_ChaveAcessoNFeExit(QObject*) {
    const QString chave = nota().fieldByName("CHAVE_ACESSO_NFE").asString().trimmed();
    if (chave.isEmpty()) {
        ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    ExibeChaveAcesso();
    if (nota().fieldByName("IMPORTADA").asInteger() == 0) {
        SBConsultaSEFAZ->setEnabled(true);
        SBSinconizaSEFAZ->setEnabled(true);
    }
    ExibeConsultaChaveAcesso();
    if (PnConsultaChaveAcesso->isVisibleTo(this) && chave != v_ChaveAcessoNfe) {
        SincronizaTecnoSpeed = 0;
        VerificaChaveNotasDestinadas();
        // A key that passed is not queried again on the next exit.
        v_ChaveAcessoNfe = chave;
    }
}

bool TF_Nota_Entrada_Detalhe_Novo::emitenteCliente() const {
    return DBEdit1->dataField().compare(QLatin1String("CODIGO_CLIENTE"), Qt::CaseInsensitive) == 0;
}

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(QObject*) {
    if (!DBEdit1->isVisible() || !DBEdit1->isEnabled() || !F_PesquisaGlobal5) return;
    DBEdit1->setFocus();
    vCGCFornecedorold = QStringLiteral("0");
    const bool cliente = emitenteCliente();
    const QVariant escolhido = F_PesquisaGlobal5->Open(QString::fromUtf8(cliente ? kSqlPesquisaCliente : kSqlPesquisaFornecedor),
                                                       2, 1, 1, pgWordSearch, QStringLiteral("Razão Social"));
    if (escolhido.isNull()) return;
    codigo_fornecedor_pesquisa_lupa = escolhido.toDouble();
    db::Query& n = nota();
    if (!editando(n)) n.edit();
    const QString mostrado = DBEdit1->text().trimmed();
    n.fieldByName(DBEdit1->dataField()).setValue(escolhido);
    // An origin note belongs to its issuer: another issuer leaves it behind.
    if (!mostrado.isEmpty() && mostrado != escolhido.toString() && edtNotaComplemento->isVisible()) {
        ui::Dialogs::messageDlg(QStringLiteral("A Nota Fiscal de origem informada não pertence a esse fornecedor!"), ui::mtWarning,
                                ui::mbOK);
        DBEdit1Exit(b_fornecedor);
        n.fieldByName("NOTA_COMPLEMENTO").clear();
        n.fieldByName("SERIE_COMPLEMENTO").clear();
    } else {
        DBEdit1Exit(b_fornecedor);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(QObject*) {
    if (!DBEdit5->isEnabled() || !F_PesquisaGlobal) return;
    DBEdit5->setFocus();
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(QString::fromUtf8(kSqlEmpresasPermitidas));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolhida = F_PesquisaGlobal->Open();
    if (escolhida.isNull()) return;
    db::Query& n = nota();
    if (!editando(n)) n.edit();
    n.fieldByName("CODIGO_EMPRESA").setValue(escolhida);
    DBEdit5Exit(b_empresa);
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    const QVariant chave = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (!Q_Item_Entrada.active()) Q_Item_Entrada.open({{QStringLiteral("sequencial_nota_entrada"), chave}});
    if (!Q_Titulo_Pagar.active()) Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    // Items and titles were made for this document and this issuer.
    const bool trava = !Q_Item_Entrada.isEmpty() || !Q_Titulo_Pagar.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit25), static_cast<QWidget*>(DBEdit30),
                       static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdtCNPJPessoa),
                       static_cast<QWidget*>(DBEdit31), static_cast<QWidget*>(b_moeda),
                       static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit3)})
        w->setEnabled(!trava);
    if (!trava) DBEdit4->setEnabled(DBEdit28->isEnabled());
    for (ui::DBDateEdit* data : {DBDateEdit1, dbDataEmissao}) {
        data->setEnabled(!trava);
        data->setReadOnly(trava);
    }
}

} // namespace zelta
