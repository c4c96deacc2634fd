#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

// Checks of an incoming item's tax situations, CFOP and PIS/COFINS credit,
// shared by both incoming item windows and the detail window's row check.
// The windows hand in their edits through the small screen interface below,
// so the checks know nothing of either window's widgets. Every routine reads
// the database `banco` with short queries of its own and keeps no state.
namespace zelta::item {

// One rate or value edit of a tax as the checks see it.
class ICampoImposto {
public:
    virtual ~ICampoImposto();
    // The number shown; empty as 0.
    virtual core::Decimal valor() const = 0;
    virtual void zera() = 0;
    // Open (window colour) or closed (menu colour).
    virtual void habilita(bool sim) = 0;
    // Typed by hand (light yellow, black font) or locked (button face, grey font).
    virtual void libera(bool sim) = 0;
};

// The release box beside a value edit: ticked, the clerk types the value.
class IMarcaLiberacao {
public:
    virtual ~IMarcaLiberacao();
    virtual bool marcada() const = 0;
    virtual void desmarca() = 0;
    virtual void habilita(bool sim) = 0;
};

// The value edit follows its box: typed while ticked. No box: nothing changes.
bool HabilitarCampoPorMarcacao(ICampoImposto& valor, const IMarcaLiberacao* marca);
// ISS: the box opens only with a base and a rate above 0, and the value is
// typed while it is ticked. No box: nothing changes.
bool HabilitarCampoLiberado(ICampoImposto& base, ICampoImposto& aliquota, ICampoImposto& valor, IMarcaLiberacao* marca);

// The ICMS situation `codigo` of an entry. False (with a message) only for an
// unknown code; with `mensagens` a taxed situation asks for a rate and a
// value, without refusing. Closes the rate (zeroing rate and value) where the
// situation is not taxed, and sets up the release box when given. A transfer
// or special-regime category keeps the rate and the box open for "090".
struct TCategoriaIcms {
    QString categoria;      // the entry category key, as text
    int transferencia = 0;  // the category's ICMS transfer mark
    int regimeEspecial = 0; // the category's special-regime mark
};
bool ValidarSituacaoTributariaICMSEntrada(const QString& codigo, bool mensagens, ICampoImposto& aliquota,
                                          ICampoImposto& valor, IMarcaLiberacao* marca, const TCategoriaIcms& categoria,
                                          const QString& banco);
// The IPI situation: unknown or not of entries refused with a message; with
// `mensagens` a taxed situation (not at rate zero) refuses an empty rate or
// value. The rate closes (zeroed with the value) for a situation that is
// not taxed when messages are off.
bool ValidarSituacaoTributariaIPIEntrada(const QString& codigo, bool mensagens, ICampoImposto& aliquota,
                                         ICampoImposto& valor, IMarcaLiberacao* marca, const QString& banco);
// The PIS/COFINS situation: as IPI's for both taxes at once; a situation
// not taxed (2) or taxed at rate zero closes and zeroes the four edits, one
// taxed (1 or 3) opens them, any other kind is refused without a message.
struct TCamposPisCofins {
    ICampoImposto *aliquotaPis, *valorPis, *aliquotaCofins, *valorCofins;
    IMarcaLiberacao *marcaPis = nullptr, *marcaCofins = nullptr;
};
bool ValidarSituacaoTributariaPisCofinsEntrada(const QString& codigo, bool mensagens, const TCamposPisCofins& campos,
                                               const QString& banco);

// The CFOP must exist and be of entries; an error message and false otherwise.
bool ValidarCFOPEntrada(const QVariant& cfop, const QString& banco);
// The PIS/COFINS credit type (base) the CFOP allows: its description into
// `descricao` and true; empty text, an error message and false otherwise.
bool ValidarTipoCreditoCFOP(QString& descricao, const QVariant& cfop, const QVariant& tipoCredito,
                            const QString& banco);
bool ValidarBaseCreditoCFOP(QString& descricao, const QVariant& cfop, const QVariant& baseCredito,
                            const QString& banco);
// A natural-person supplier only with a PIS/COFINS situation that allows
// natural persons; a warning and false otherwise. Unknown supplier or
// situation, or a legal person: true.
bool ValidarPisCofinsPessoaFisica(const QString& codigo, const QVariant& fornecedor, const QString& banco);

// ICMS on a base reduced by `reducao` percent, and the ICMS the reduction
// relieves; both to two places.
struct TIcmsReduzido {
    core::Decimal icms, desonerado;
};
TIcmsReduzido CalcularIcmsComReducao(const core::Decimal& base, const core::Decimal& aliquota,
                                     const core::Decimal& reducao);

} // namespace zelta::item
