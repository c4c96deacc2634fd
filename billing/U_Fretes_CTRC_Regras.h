#pragma once
// Rules of the road freight bills that need no window: which commands a
// bill's state offers, the freight composition and its ICMS, the title data
// the server generation receives, the observation block of the printed form,
// the invoice numbers a bill lists for its manifest, and the transported
// invoices' model rule.
#include "platform/core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zelta::fretectrc {

// --- Commands of the list -------------------------------------------------------------------

// What the list knows of the current bill and its company when it scrolls.
struct EstadoFrete {
    QString situacao;    // 'P', 'I' or 'C'
    int liberado = 0;    // released for electronic issue
    QString situacaoCte; // 'D' or 'A'
    int utilizaCte = 0;  // the company issues CT-e
    int ambienteCte = 0; // 1 production, 2 test
};

// The commands' states. Some keep what they had before the scroll, so the
// caller passes the last states in.
struct Botoes {
    bool exclui = false, imprime = false, visualiza = false, cancela = false, libera = false, manifesto = false,
         imprimeManifesto = false, liberarEmissao = false;
    // "Libera&r p/ Emissão" or "Libera&r p/ Alteração".
    QString legendaLiberar;
};

// The states after a scroll to `frete`, from the states `antes`.
Botoes EstadoDosBotoes(const EstadoFrete& frete, const Botoes& antes);

extern const char* const kLiberarEmissao;
extern const char* const kLiberarAlteracao;

// --- Composition ------------------------------------------------------------------------------

// The freight value of `pesoKg` at `valorTonelada` per ton: to 3 places and
// then to 2, halves to even each time. Zero when either is not above 0
// (the field then keeps what was typed, see `Calcula`).
std::optional<core::Decimal> ValorFrete(const core::Decimal& pesoKg, const core::Decimal& valorTonelada);

struct Composicao {
    core::Decimal subtotal, secCat, despesas, pedagio, outros, icms;
};
struct Totais {
    core::Decimal baseCalculo, valorTotal;
};
// Base = the five amounts; total = the same plus the ICMS when the tomador
// pays the ICMS (company parameter ICMS_PAGO_TOMADOR not 0). Not rounded.
Totais CalculaTotal(const Composicao& c, int icmsPagoTomador);
// Base × rate / 100 when both are set and not zero; otherwise nothing changes.
std::optional<core::Decimal> ValorIcms(const std::optional<core::Decimal>& base,
                                       const std::optional<core::Decimal>& aliquota);

// --- Title data -----------------------------------------------------------------------------

// C: affiliated freight; T: paid by an outside party; G: the configuration
// asks titles of every bill.
struct CasoTitulo {
    bool coligada = false, terceiros = false, gerarTitulo = false;
    bool dialogoDevido() const { return coligada || terceiros || gerarTitulo; }
};

// What the title dialog gave back (the list window's fields).
struct DadosTitulo {
    QString objetoCusto, observacao, empenhoPagar;
    QDate vencimentoPagar;
    QString objetoCustoReceber, especieCobrancaReceber, observacaoReceber, empenhoReceber;
    QDate vencimentoReceber;
};

// The refusal of the dialog's data (two lines, the second "O frete não será
// impresso."), empty when they suffice.
QString RecusaDadosTitulo(const CasoTitulo& caso, const DadosTitulo& dados, int incluiTituloPagar);

// The arguments of the server generation, in its order after the bill's id.
struct ArgumentosGeraNota {
    QVariant objetoCustoPagar, observacao, vencimentoPagar, objetoCustoReceber, especieCobrancaReceber,
        vencimentoReceber, observacaoReceber, empenhoReceber, empenhoPagar;
};
// Payable side when (G or C) and not T, receivable side when (C and G) or T;
// each side not generated gets zeros, the server date and an empty text.
// A code that is not a number is refused with "Valor inválido: <texto>".
ArgumentosGeraNota MontaArgumentosGeraNota(const CasoTitulo& caso, const DadosTitulo& dados, const QDate& hoje);

// A due date is valid from today on (dates compared, not the clock).
bool VencimentoValido(const QDate& vencimento, const QDate& hoje);

// --- Printed form ---------------------------------------------------------------------------

struct DadosObservacao {
    QString observacao, rntrc, seguradora, apolice, averbacao;
    QVariant responsavelSeguro;
};
// The observation block as one trimmed line: the text, the insurance data
// with their labels, and the party in charge of the insurance.
QString TextoObservacao(const DadosObservacao& d);
// Its slices on the form: 54 characters, then six of 56; the rest is not printed.
QStringList FatiasObservacao(const QString& texto);

// --- Manifests ------------------------------------------------------------------------------

// The invoice numbers of NOTAS_MANIFESTO ("123, 124,125"): numbers separated
// by commas. Nothing when the text holds anything else (it never reaches SQL).
std::optional<QList<qint64>> NumerosManifesto(const QString& notas);

// --- Transported invoices -------------------------------------------------------------------

// "NFe" for '55', "NF Modelo 1A" otherwise.
QString DescricaoModelo(const QString& modelo);
// The refusal of an invoice of `modelo` on a bill whose first stored invoice
// has `modeloExistente` (empty: none stored); empty when it may be saved.
QString RecusaModelo(const QString& modeloExistente, const QString& modelo);

} // namespace zelta::fretectrc
