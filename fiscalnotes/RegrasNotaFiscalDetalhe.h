#pragma once
#include "platform/core/Decimal.h"

#include <QChar>
#include <QString>
#include <QVariant>

// The outgoing-note detail form's rules that need no window: rounding,
// the item checks that refuse a save, the discount keys, the tax-line field
// rules, which reference panels a category shows and the freight modalities
// a layout version offers. Each check returns the refusal's text (empty: accepted).
namespace zelta::regras_nota_saida {

// Vr to `casas` places, exact halves to the even neighbour.
core::Decimal ArredondaValores(const core::Decimal& Vr, int casas);

// ICMS deferral percentage: between 0 and 100, both included; null passes.
QString ValidaIcmsDiferido(const QVariant& percentual);
// ICMS-ST value: never negative; null passes.
QString ValidaIcmsSt(const QVariant& valor);

// The discount description a key typed in the "Tipo" cell sets (C, E, P, T
// in either case); empty for any other key.
QString DescricaoDescontoPorTecla(QChar tecla);
// The TIPO a discount row stores: the code of the four descriptions a clerk
// may choose, else the row's own (Suframa, ICMS dispensado keep theirs).
QString TipoDesconto(const QString& descricao, const QString& tipoAtual);
// The description shown for a stored TIPO.
QString DescricaoTipoDesconto(const QString& tipo);

// Taxation kinds of a tax line.
enum TipoTributacao { Tributado = 1, Isentas = 2, Outras = 3, Diferenca = 4, Substituicao = 5 };
// How the line's edits look for a taxation kind.
struct CamposTributacao {
    QString legendaBase;
    bool aliquota;
    bool valor;
    // Rate and value become 0 when the kind is chosen.
    bool zera;
};
CamposTributacao CamposPorTributacao(int tipo);
// The corresponding ICMS rate is open exactly for Isentas and Outras of taxes 1 and 2.
bool AliquotaCorrespondenteAberta(int imposto, int tipo);
// The value of a Tributado line from its rate and base; 0 for the other kinds. Not rounded.
core::Decimal ValorPelaAliquota(int tipo, const core::Decimal& aliquota, const core::Decimal& base);

// What an order category makes the note show.
struct PaineisCategoria {
    int altura = 701;
    bool notaReferencia = false;
    bool cupomFiscal = false;
    bool limpaCupom = true;
    bool documentosReferenciados = false;
};
PaineisCategoria PaineisPorCategoria(bool notaComplemento, bool cupomReferenciado, bool informarRefNfe);

// Freight modalities up to layout 3.xx are 0-4 and 9; later layouts offer every one.
bool ModalidadeFreteOferecida(int codigo, const QString& versaoXml);
// The TIPO_FRETE letter or digit a modality stores.
QString CodigoModalidadeFrete(int codigo);

// A stand-alone item's CFOP kind against the note's states (only when the
// note's model validates CFOPs): "DE" inside the state, "EI" abroad, "FE" otherwise.
QString ValidaNaturezaItemAvulso(bool validaCfop, const QString& ufEmpresa, const QString& ufNota,
                                 const QString& tipoNatureza);

} // namespace zelta::regras_nota_saida
