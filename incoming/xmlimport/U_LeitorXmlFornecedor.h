#pragma once
#include "platform/core/Exception.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QVariant>

namespace zelta {

// The reader's refusal of a document, with its reason in the clerk's words:
// a window shows it once, in its own way, and the import ends (the caller
// must not show it again).
class RecusaDocumentoFornecedor : public Exception {
public:
    using Exception::Exception;
};

// A supplier's NF-e or CT-e as read from outside, before any of it is trusted.
struct DocumentoFornecedor {
    QDomDocument xml;
    // infNFe or infCte, under its envelope or a bare root; null when absent.
    QDomElement inf;
    // The document's items (det of an NF-e; 0 for a CT-e).
    int itens = 0;
    // Signatures verified against the content; 0 for a document that carries none.
    int assinaturas = 0;
    // For a signed document, why its certificate does not show who signed it
    // (no trusted authority installed, or its chain fails); empty when it
    // chains up to a trusted root. Such a document is booked as an unsigned one.
    QString semConfianca;
};

// An NF-e holds at most this many items.
inline constexpr int kMaximoItensNFe = 990;

// infNFe or infCte of the document, under the authorisation envelope or a bare root.
QDomElement ConteudoDocumentoFornecedor(const QDomDocument& documento, bool nfe);

// Reads `texto` as a document of kind `especie` ("NFE" or "CTE") through the
// shared guarded reader, and loads nothing for text that is not well-formed
// XML or declares a DTD (zelta::Exception) and, with
// RecusaDocumentoFornecedor and the reason, for an NF-e of more than 990
// items, a signed document whose signature does not match its content or does
// not refer to it, one signed with a certificate that is not of the issuer
// (another CNPJ root, or another CPF), one whose Id is not a key made of its
// own fields (RecusaChaveDocumentoFornecedor), and one the published schema
// of its layout refuses (RecusaEsquemaDocumentoFornecedor): every import road
// reads its document here, so none of them stores one.
DocumentoFornecedor LeDocumentoFornecedor(const QString& texto, const QString& especie);

// The refusal of a document whose Id is not the 44-digit key of its kind with
// the check digit right, or whose key tells another state (ide/cUF),
// year-month of emission, issuer's CNPJ/CPF (emit), model, series or number
// than the document; names the field. Empty when the key is the document's.
QString RecusaChaveDocumentoFornecedor(const QDomElement& inf, bool nfe);

// The refusal of a document of a layout whose published schema the
// installation ships (NF-e 3.10 and 4.00, CT-e 3.00 and 4.00; a CT-e's
// modal against its own schema) when the document does not meet it: the
// authorisation envelope (nfeProc, cteProc) is checked whole, a bare NFe/CTe
// (or one inside another wrapper) alone. The text names the element and the
// schema's reason in Portuguese. Empty when it meets it, and for the earlier
// layouts, whose schema the authority no longer publishes (their shape is
// checked apart); a version that is none of these refuses, naming it. A
// schema the installation lacks refuses, naming the
// setting ZELTA_PASTA_ESQUEMAS. The one error that the issuer's Signature is
// missing after the content is no refusal: an unsigned document is booked
// only on the clerk's word (ConfirmaDocumentoSemAssinatura).
QString RecusaEsquemaDocumentoFornecedor(const QString& texto, const QDomElement& inf, bool nfe);

// The clerk's word that a document carrying no signature of its issuer may be
// booked: who gave it and when (an invalid time: not given, or not needed),
// and, for a signed one, why its signature did not show who signed it.
struct ConfirmacaoSemAssinatura {
    QString usuario;
    QDateTime quando;
    QString semConfianca;
    bool dada() const { return quando.isValid(); }
};

// For a document read with no signature (`assinaturas` 0), or signed with a
// certificate no trusted authority vouches for (`semConfianca` its reason),
// asks the clerk whether to book it anyway, naming `documento` (e.g. "NF-e
// 4899"); "Não" ends with the silent abort. Every import window asks here
// before its save opens any transaction; a document signed under a trusted
// root asks nothing.
ConfirmacaoSemAssinatura ConfirmaDocumentoSemAssinatura(int assinaturas, const QString& semConfianca,
                                                        const QString& documento);
// Records a given confirmation in the note's history (ZELTA_MAT.NOTA_ENTRADA_HISTORICO),
// inside the save's transaction; nothing when none was needed.
void RegistraDocumentoSemAssinatura(const QVariant& nota, const ConfirmacaoSemAssinatura& c, const QString& documento);

// Recipient and issuer of the document: dest/CNPJ, or dest/CPF when the CNPJ
// is empty; emit/CNPJ, or for an NF-e emit/CPF (a CT-e's issuer is always a
// company). Missing elements read as empty text.
struct ParticipantesDocumentoFornecedor {
    QString destinatario, emitente;
};
ParticipantesDocumentoFornecedor LeParticipantesDocumentoFornecedor(const QDomElement& inf, bool nfe);

// "2024-03-05T10:00:00-03:00" (or "2024-03-05") as "05/03/2024"; an empty text gives "//".
QString DataDocumentoXml(const QString& data);

// The header of a supplier's document as the import windows keep it: texts as
// the XML writes them (decimal point), the emission date as dd/mm/yyyy ("//"
// without one). An NF-e's Id keeps its "NFe" prefix; a CT-e's loses it when
// the Id is 47 long. A CT-e has no goods totals: they read "0", and its
// service total is its vTPrest. valorServico, ValorIPI, the city codes and
// the states of the transport are a CT-e's only (empty for an NF-e).
struct CabecalhoDocumentoFornecedor {
    QString ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie, DespesasAcessorias, ValorTotal, Descontos,
        TotalProdutos, valorServico, ValorIPINota, ValorIPI, ValorFrete, SubstituicaoICMS, cMunicipioOrigem,
        cMunicipioDestino, UFIni, UFFim;
};
CabecalhoDocumentoFornecedor LeCabecalhoDocumentoFornecedor(const QDomElement& inf, bool nfe);

// Into a window's members of the same names: all of an NF-e's, and for a
// CT-e also its service total, IPI, cities and, with `estados`, its states.
template <class Janela>
void CopiaCabecalhoDocumentoFornecedor(const CabecalhoDocumentoFornecedor& c, Janela& j, bool nfe,
                                       bool estados = true) {
    j.ChaveAcessoNFe = c.ChaveAcessoNFe;
    j.DataEmissao = c.DataEmissao;
    j.NumeroNota = c.NumeroNota;
    j.Serie = c.Serie;
    j.Especie = c.Especie;
    j.DespesasAcessorias = c.DespesasAcessorias;
    j.ValorTotal = c.ValorTotal;
    j.Descontos = c.Descontos;
    j.TotalProdutos = c.TotalProdutos;
    j.ValorIPINota = c.ValorIPINota;
    j.ValorFrete = c.ValorFrete;
    j.SubstituicaoICMS = c.SubstituicaoICMS;
    if (nfe) return;
    j.valorServico = c.valorServico;
    j.ValorIPI = c.ValorIPI;
    j.cMunicipioOrigem = c.cMunicipioOrigem;
    j.cMunicipioDestino = c.cMunicipioDestino;
    if (!estados) return;
    j.UFIni = c.UFIni;
    j.UFFim = c.UFFim;
}

} // namespace zelta
