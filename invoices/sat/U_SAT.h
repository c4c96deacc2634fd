#pragma once
#include "frame/U_ZELTA_RetornoManager.h"
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zelta::db {
class DataSet;
}
namespace zelta::ui {
class LogPane;
}

// CF-e coupons through the SAT equipment of a point of sale. Each PDV runs a
// manager service beside its SAT (at SAT_IP:SAT_PORTA of ZELTA_PDV.PDV) that
// takes the coupon's CF-e record and answers in text rows whose fields are
// split by the company's SAT delimiter (ZELTA_PDV.PARAMETROS.SAT_DELIMITADOR):
//  - send ("/ManagerAPIWeb/nfce/envia"): protocol, access key, status code,
//    then its description;
//  - query ("/ManagerAPIWeb/nfce/consultaoffline"): access key, -, status
//    code, -, emission date "yyyy-mm-dd", emission time, coupon number, -, -,
//    description, and two more fields of no use here;
//  - cancellation ("/ManagerAPIWeb/nfce/cancela"): protocol, status code,
//    description.
// The description of a send or cancellation is the rest of the row from the
// delimiter that ends the status, that delimiter included.
// "06000" is an accepted emission, "07000" an accepted cancellation.
namespace zelta {

// The SAT has no record of the coupon asked for.
class TRegistroNaoEncontrado : public Exception {
public:
    using Exception::Exception;
};

// The CF-e carries no accented letters: each of them becomes its plain
// letter, the ordinal signs "º" and "ª" a full stop; every other character
// stays as it is.
class TF_SAT {
public:
    static QString ReplaceCaracteres(const QString& texto);
    // Appends "column=value" for each column of the current row of `tags`, up
    // to the column named "FIM" (any case). A null column gives no line; any
    // other value is written without accents, on one line, trimmed, so a
    // blank gives a line with an empty value.
    static void GerarTags(QStringList& arquivo, const db::DataSet& tags);
};

// The fields of a send reply.
struct RespostaSAT {
    QString protocolo, chave, status, descricao;
};

class TSAT {
public:
    static constexpr const char* kEmitido = "06000";
    static constexpr const char* kCancelado = "07000";

    // Reads the coupon's PDV settings through the point-of-sale connection
    // `bancoPDV` (tipoConexao 1) or the library's database (any other).
    // Fails with the message of the first missing setting.
    TSAT(std::uint8_t tipoConexao, double idCupom, const QString& bancoPDV);
    // Only one terminal's SAT service (address, port, printer, series and
    // print mode) on database `banco`, for the calls that need no coupon,
    // such as printing an extract by its key. Fails without address or port.
    TSAT(double sequencialPDV, const QString& banco);

    // Builds the coupon's CF-e record, stores it on ZELTA_PDV.CUPOM.TXT2,
    // posts it to the SAT and queries the coupon back into `retorno`.
    // `cst900` (a coupon with an item of ICMS CST 900) and the log pane do
    // not change what is sent. Every failure comes as "Ocorreu um erro ao
    // enviar o CF-e ao SAT. Segue abaixo o erro retornado." and its cause.
    void enviarCFESat(bool cst900, TRetornoManager& retorno, ui::LogPane* pane);
    // The SAT's record of the coupon into `retorno`, written onto the coupon
    // when its situation differs. Raises TRegistroNaoEncontrado for a coupon
    // the SAT does not know.
    void ConsultarCFeSAT(TRetornoManager& retorno);
    // Asks the SAT to cancel the coupon of that key: situacao "C" when it
    // accepts, empty with the SAT's status and text otherwise.
    void CancelarCFESAT(const QString& chave, const QString& justificativa, TRetornoManager& retorno);

    // Has the coupon's extract printed. Print mode "E": the manager prints it
    // on its printer. Any other mode: the manager answers with the address of
    // the extract's PDF, which is fetched only from this PDV's own service and
    // only when it is a PDF, into a new file of the user's private temporary
    // folder, and printed on the coupon printer. Returns the manager's reply.
    QString ImprimirCFE(const QString& chave);

    // The body of a send: the record encoded whole as one form value.
    static QByteArray codificaTX2(const QString& tx2);

    // The CF-e record of the coupon, one "field=value" line each.
    QStringList RegistroCFe(bool cst900) const;

    // The readers of the SAT's replies, apart from the calls so that any text can be fed to them.
    // The fields of the reply's first row, cut by `delimitador`.
    static QStringList camposResposta(const QString& resposta, const QString& delimitador);
    // An error reply (it holds "EXCEPTION", any case) raises the manager's
    // text: its fields from the third on, after a blank.
    static void VerificarExcecaoRetorno(const QString& resposta, const QString& delimitador);
    // A reply without the configured delimiter was cut by another one: it is refused.
    static void ExigeDelimitador(const QString& resposta, const QString& delimitador);
    // A send reply into `lida`; returns its status. Raises for a reply without the delimiter.
    static QString lerRespostaEnvio(const QString& resposta, const QString& delimitador, RespostaSAT& lida);
    // A query reply into `retorno` (key, number, emission "dd/mm/yyyy hh:mm:ss" in dataAutorizacao; situation, code and
    // text by the status). True for an emitted or cancelled coupon, whose
    // situation is then written onto it. Raises for an empty reply, and
    // TRegistroNaoEncontrado when the SAT has no record of the coupon.
    static bool lerRespostaConsulta(const QString& resposta, const QString& delimitador, TRetornoManager& retorno);
    // A cancellation reply into `retorno` (its protocol in protocoloCancelamento): situacao "C" when accepted, else
    // empty with the SAT's status and text. Raises for an error reply and for
    // a reply without the delimiter (the query and send replies likewise).
    static void lerRespostaCancelamento(const QString& resposta, const QString& delimitador, TRetornoManager& retorno);
    // The extract's address of a PDF-mode print reply, when it points at the
    // service `servico` itself (same scheme, host and port); empty otherwise.
    static QString enderecoPdf(const QString& resposta, const QString& servico);
    // "http://" + address + ":" + port, or the address's own "https://" (or
    // "http://") when the PDV's address names its scheme.
    static QString enderecoServico(const QString& ip, const QString& porta);

    const QString& enderecoSAT() const { return endereco_; }
    const QString& impressora() const { return impressora_; }
    const QString& formaImpressao() const { return formaImpressao_; }
    net::HttpClient& http() { return http_; }

private:
    // The header fields of the coupon's record.
    void AppendCabecalho(QStringList& tx2) const;
    // The terminal's service, printer, series and print mode, and the sign-in cookie.
    void terminal(const db::DataSet& q);
    // The item parts of the coupon's record.
    void AppendItens(QStringList& tx2) const;
    // The payment parts of the coupon's record.
    void AppendPagamentos(QStringList& tx2) const;

    QString banco_;
    QString idCupom_;
    QString endereco_;
    QString delimitador_;
    QString sequencialPdv_, numeroCupom_, impressora_, serie_, formaImpressao_, cnpjSoftwareHouse_, versao_,
        modeloDocumento_, assinatura_;
    bool informadoCliente_ = false;
    QString cliUf_, cliMunicipio_, cliBairro_, cliEndereco_;
    net::HttpClient http_;
};

} // namespace zelta
