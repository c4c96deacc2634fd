#pragma once
// The save rules of the incoming-invoice header (Q_Nota_Entrada's before-post)
// as one list of named checks that both incoming families run; each family
// fills in what its own windows know and adds its own checks.
#include "frame/Recusa.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace zelta::db {
class DataSet;
class Query;
}

namespace zelta::notaentrada {

// What the rules read besides the row: the list window's settings, the detail
// window's state and controls (all empty when a note is saved without it, as
// the XML import does), and the few points where the families behave apart.
struct ContextoGravacao {
    ContextoGravacao(db::Query& nota_, db::Query& configuracao_) : nota(nota_), configuracao(configuracao_) {}

    db::Query& nota;
    db::Query& configuracao;       // the list's CONFIG_ZELTA
    bool abreConfiguracao = false; // opened for the stamp rule when closed; else the rule waits for it
    double empresa = 0;            // the company chosen in the list (0: all)
    QString fluxoEntrada;
    int utilizaNfe = 0;
    int tipoAmbiente = 0;

    // The detail window.
    QWidget* janela = nullptr;
    bool fechada = false; // its button offers to reopen the note
    QString erroChaveSefaz;
    int produtorRural = 0;
    bool faltaParte = false; // the supplier or customer is empty
    QString rotuloParte;     // "Fornecedor" or "Cliente", as its label says
    bool validarEmissaoCompra = false;
    int contratoDespesa = 0;
    bool validaOrdemCompraAnimais = false;
    std::function<bool()> faltamOrdensAnimais; // no cattle purchase order linked
    std::function<bool()> documentoEletronico; // the model is electronic and the key can be typed
    std::function<QString(double)> situacaoNfe;
    std::function<QVariant(const QVariant& empresa, const QString& tipo)> proximoNumero;
    QWidget* focoParte = nullptr;
    QWidget* focoModelo = nullptr;
    QWidget* focoChave = nullptr;
    QWidget* focoSerie = nullptr;
    std::function<void()> mostraPaginaModelo; // after the missing-model message
    std::function<void()> antesDaRecusaChave; // before any access-key message
    // Unified chart of accounts (set only then): loads the commitment's ledger
    // account, and counts the note's cost object among those the account
    // allows and the commitment among the company's valid ones, each family
    // by its own statements.
    std::function<db::Query&()> contaContabil;
    std::function<int(db::Query& conta)> objetoCustoPermitido;
    std::function<int()> empenhoValido;

    // Where the families differ.
    bool importadaApi = false;                // kept by the accounting API
    bool documentoDaPropriedadeRural = false; // the key may carry a rural property's number
    bool complementoDeSiRecusa = false;       // else a note complementing itself is only warned
    bool origemComplementoRecusa = false;     // else a missing origin is only warned, and only with a number
    bool contaAusenteMantemObjeto = false;    // else a commitment without an account clears the cost object

    // Each family's own checks, each run right after the shared one it names.
    std::vector<std::pair<const char*, Verificacao>> proprias;
};

// Runs the shared checks in their order, with the family's own ones in place,
// and stops at the first refusal, which it returns unshown. A check may set
// fields of the row that the later ones read, and some ask the clerk or warn
// on their way; what they set before a refusal stays.
std::optional<RecusaEncontrada> PrimeiraRecusaGravacao(ContextoGravacao& c);

// Runs the checks and shows the first refusal; false when the save is refused.
bool AplicaRegrasGravacao(ContextoGravacao& c);

// A new note as both families' lists start it: its sequence and password
// numbers taken, the company chosen in the list (`empresaEscolhida`; 0, the
// session's) with its name, state and country, today's entry date, open,
// typed by hand, and every amount zero.
void PreencheNotaNova(db::DataSet& nota, double empresaEscolhida);

// After a header is saved: a closed note that prints nothing of its own ends
// the return report it answers (situation 'I').
void EncerraBoletimDevolucao(db::DataSet& nota);

// Both lists' after-post of the header: the detail window (when there is one:
// both locks given) locks the category and the company the note now has, and
// the return report ends as EncerraBoletimDevolucao says.
void DepoisDeGravarNota(db::DataSet& nota, const std::function<void()>& travaCategoria,
                        const std::function<void()>& travaEmpresa);

// The same with either family's detail window (null: none).
template <class Detalhe>
void DepoisDeGravarNota(db::DataSet& nota, Detalhe* detalhe) {
    std::function<void()> categoria, empresa;
    if (detalhe) {
        categoria = [detalhe] { detalhe->TravaCategoria(); };
        empresa = [detalhe] { detalhe->TravaEmpresa(); };
    }
    DepoisDeGravarNota(nota, categoria, empresa);
}

// Whether the note's return bulletin comes from an order paid by card.
bool PossuiBoletimPedidoCartao(const QVariant& sequencialNotaEntrada);

} // namespace zelta::notaentrada
