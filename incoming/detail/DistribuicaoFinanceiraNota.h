#pragma once
#include "platform/core/Decimal.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zelta::db {
class DataSet;
class Query;
class UpdateSQL;
} // namespace zelta::db

// The financial distribution of an incoming invoice (ZELTA_MAT.NOTA_ENTRADA_CUSTO):
// the rows, what is still to distribute, who may change them, the checks of a
// row before it is stored, and what the balance allows of the payable titles.
// Both families of the detail window use these; the windows only show the
// refusals and move the focus.

namespace zelta::detalhe_entrada {

// The invoice's rows with the commitment, cost object and account names and
// the account number (CONTA), by :SEQUENCIAL_NOTA_ENTRADA.
extern const char* const kSqlDistribuicaoCusto;
// VALOR_DISTRIBUIDO and A_DISTRIBUIR of the invoice (:SEQUENCIAL_NOTA_ENTRADA).
extern const char* const kSqlTotalCusto;
extern const char* const kMsgDataSistemaCusto;
extern const char* const kMsgSemSaldo;

// Gives the rows' query its text, keys and update statements (cached
// updates, applied by the row dialog's save) and the balance query its text.
void PreparaDistribuicaoCusto(db::Query& linhas, db::UpdateSQL& atualizacao, db::Query& total);

// True when the configured start of the cost system (Data_Sistema_Custo_NE)
// is later than the invoice's entry date; false when either is not set.
bool AntesSistemaCusto(const QVariant& dataEntrada);

// The connected user's rights over the distribution (ZELTA_RH.FUNCIONARIO).
// A user without a staff row has neither.
struct TDireitosDistribuicao {
    bool alteraExclui = false;       // PERMITE_EXCLUIR_DISTRIB_FIN
    bool alteraAprovados = false;    // ALTERAR_DISTRIBUICAO
};
TDireitosDistribuicao DireitosDistribuicao();

// Whether a payable title row (SITUACAO_APROVACAO, ORIGEM) is approved or
// endorsed and not a forecast: changing the distribution then needs the right.
bool TituloAprovadoOuVistado(const db::DataSet& titulo);

// What a row's check refused, and the dialog field to return to.
struct TRecusaDistribuicao {
    enum class Campo { Nenhum, ObjetoCusto, Conta };
    QString texto;
    ui::MsgDlgType tipo = ui::mtError;
    Campo campo = Campo::Nenhum;
};

// What the checks need of the invoice.
struct TContextoDistribuicao {
    QVariant empresa;          // the invoice's company
    QVariant nota;             // the invoice's key
    int planoUnificado = 0;    // plano_contas_unificado
    int referenciada = 0;      // ZELTA_MAT.PKG_NOTA_ENTRADA.VerificaNotaReferenciada of the invoice
};

// The account of a commitment code in the unified chart, of the company or of
// its head company: how many cost objects are linked to it and whether it has
// a cost centre. Empty (found false) when there is no such account.
struct TContaDoEmpenho {
    bool encontrada = false;
    QVariant codigoContaContabil;
    int possuiCentroCusto = 0;
    int objetos = 0;
    // The linked cost object when there is exactly one, with its description.
    QVariant objetoUnico, descricaoObjetoUnico;
};
TContaDoEmpenho ContaDoEmpenho(const QVariant& empenho, const QVariant& empresa);

// What the account makes of a distribution row's cost object, for the row
// dialogs of both families: with `muda` (a new row, or the commitment changed)
// CONTA takes the commitment and the cost object is set to the account's only
// one, or cleared when the account has no cost centre; with a cost centre and
// several objects it is left to the clerk. Returns whether the cost-object
// edit is then locked. The caller skips this on a closed, cancelled or denied
// invoice.
bool AplicaContaNaLinha(db::DataSet& linha, const QVariant& empenho, const TContaDoEmpenho& conta, bool muda);

// Conditions over an account aliased CC: of the company (:CODIGO_EMPRESA) or
// of the head company of which it is a branch; and, for an invoice that
// references others (kind 1 or 2, :SEQUENCIAL_NOTA_ENTRADA), only the
// accounts of the related invoices' distribution (1) or the stock-expense
// accounts of its items' material groups (2). Empty for any other kind.
QString SqlContaDaEmpresa();
QString SqlRegraReferenciada(int referenciada);

// The checks of a row before it is stored, in their order: the commitment and
// cost object allowed to the user, the commitment's group, the account number
// of the company (sets CODIGO_CONTA_CONTABIL) and, in the unified chart, the
// account's cost objects and the commitment as a visible account. Returns the
// first refusal; nothing when the row may be stored.
std::optional<TRecusaDistribuicao> ChecaLinhaDistribuicao(db::DataSet& linha, const TContextoDistribuicao& c);

// The payable-title buttons as the balance leaves them. `aplica` is false when
// the cost system does not cover the invoice: the buttons keep their state.
struct TBotoesTitulos {
    bool aplica = false;
    bool adiciona = false, modifica = false, exclui = false;
};
TBotoesTitulos BotoesTitulosPelaDistribuicao(const QVariant& dataEntrada, const core::Decimal& aDistribuir,
                                             const QString& situacao, int obrigatorioTituloPagar,
                                             int creditoIcmsAtivoPermanente);

// The company a payable title may keep: the one given when the connected user
// may use it, null otherwise.
QVariant EmpresaPermitidaTitulo(const QVariant& empresa);

// The distribution group's height: half the tab's; with rows, what shows them
// whole (`fixa` for everything but the rows, `linha` a row; ten rows at most);
// never lower than 115.
int AlturaGrupoDistribuicao(int alturaAba, int linhas, int fixa, int linha);

} // namespace zelta::detalhe_entrada
