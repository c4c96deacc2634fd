#pragma once
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDocTX2NFe.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

// The NF-e road of the local-component manager: the ticked notes are written
// as TX2, converted, signed and sent by the NF-e component as one batch; the
// batch's receipt is polled and each note's protNFe is written back to
// ZELTA_NFE.NOTA_FISCAL. "Resolve" asks the authority again for notes left in
// processing.
namespace zelta {

class TF_eDoc_Nativo;
namespace db {
class Query;
}

// Server writes of the road, each committed at once; a database error is
// raised as the operation's message, a line break and the database's text.
// The receipt lands only on a note in processing, the authorised XML only on
// the note of its key; a note changed out of that meanwhile is refused.
void gravarReciboNFe(double idNota, const QString& recibo);
void gravarXmlNFeArquivo(double idNota, const QString& chave, const QString& xml, bool somenteSemXml = false);
// Whether the note keeps its XML (a column of blanks keeps none).
bool xmlGuardadoNFe(double idNota);
void validarRegraTransportadora(double idNota);

// The contingency mark a reply's reason gets in the mode: "FS-DA",
// "CONTINGENCIA", "DPEC", "EPEC" or empty.
QString marcaContingenciaNFe(const QString& modo, const QString& motivo);

class TEnvioNFeNativo {
public:
    TEnvioNFeNativo(TF_eDoc_Nativo& janela, TspdNFe& nfe);

    // "Envia" on an NF-e page.
    void enviarSelecaoNFe(db::Query& selecao);
    // The selection checks of a send ("E") or a resolve ("R"); each failed
    // check warns; false when any failed.
    bool validarSelecaoNFe(db::Query& selecao, const QString& operacao);
    // Sends the selection as one batch, polls its receipt and updates each note.
    TRetornoManager enviarLoteNFe(db::Query& selecao);

    // "Resolve" on an NF-e page.
    void resolverNFeFacade(db::Query& selecao);
    TRetornoManager consultarNFe(const QString& chave, double idNota);
    TRetornoManager resolverNFe(double idNota, const QString& chave, TRetornoManager retorno);

    TRetornoManager converterRetornoNFe(double idNota, const TRetornoManager& retorno, const QString& modo);
    TRetornoManager completarRetornoNFe(const TRetornoManager& retorno, double idNota);
    void atualizarSituacaoNFe(const TRetornoManager& retorno, bool aposEPEC);
    // Sends one note whose EPEC event was registered again, alone, in the normal mode.
    void reenviarNFeAposEPEC(double idNota);

    // Writes one note's TX2; the window's NF-e record by default.
    std::function<void(TNFe&)> gerarTX2;
    // Waits between the send and the receipt queries; the window's waiter by default.
    std::function<void(int ms)> aguardar;

private:
    void log(const QString& texto, const QColor& cor = Qt::black);
    void exibirRetorno(const TRetornoManager& retorno);
    void gravarXmlAutorizado(double idNota, const QString& chave, bool somenteSemXml);
    void resolverLote(const QString& recibo);

    TF_eDoc_Nativo& janela_;
    TspdNFe& nfe_;
    std::shared_ptr<TDataModule_TX2NFe> tx2_;
    // Notes already sent again after their EPEC event in this run: once each.
    QSet<qint64> reenviadas_;
};

// Installs "Envia" and "Resolve" of the NF-e pages on the window.
void InstalaEnvioNFeNativo(TF_eDoc_Nativo& janela);

} // namespace zelta
