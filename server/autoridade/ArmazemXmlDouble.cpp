#include "server/autoridade/ArmazemXmlDouble.h"

#include <QRegularExpression>
#include <chrono>
#include <thread>

namespace zelta::netdoubles {

namespace {

const QString kEnvelope = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>%1</soap:Body></soap:Envelope>");

// The texts the tax authority's distribution service gives for its codes.
QString textoCodigo(const QString& codigo) {
    if (codigo == QLatin1String("138")) return QStringLiteral("Documento localizado");
    if (codigo == QLatin1String("656"))
        return QStringLiteral("Rejeição: Consumo Indevido (Deve ser aguardado 1 hora para efetuar nova solicitação "
                              "caso não existam mais documentos a serem pesquisados. Tente após 1 hora)");
    return QStringLiteral("Nenhum documento localizado");
}

FakeReply xml(const QString& corpo, int status = 200) {
    return FakeReply::bytes(kEnvelope.arg(corpo).toUtf8(), "text/xml; charset=utf-8", status);
}

} // namespace

ArmazemXmlDouble::ArmazemXmlDouble(Credenciais credenciais, QString delimitador)
    : credenciais_(std::move(credenciais)), delimitador_(std::move(delimitador)) {
    http_.on(QStringLiteral("POST"), QStringLiteral("/XmlDbWS.dll/soap/IKDX"),
             [this](const RecordedRequest& r) { return consulta(r); });
    http_.on(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/envia"),
             [this](const RecordedRequest& r) { return sincroniza(r); });
}

void ArmazemXmlDouble::documento(const QString& chave, const QString& situacao) {
    std::lock_guard<std::mutex> trava(mutex_);
    armazenados_.insert(chave, situacao);
}

void ArmazemXmlDouble::pendente(const QString& chave, const QString& situacao) {
    std::lock_guard<std::mutex> trava(mutex_);
    pendentes_.insert(chave, situacao);
}

void ArmazemXmlDouble::codigoSincronizacao(const QString& codigo) {
    std::lock_guard<std::mutex> trava(mutex_);
    codigo_ = codigo;
}

void ArmazemXmlDouble::falhaArmazem(bool falha) {
    std::lock_guard<std::mutex> trava(mutex_);
    falha_ = falha;
}

void ArmazemXmlDouble::semRespostaSincronizacao() {
    std::lock_guard<std::mutex> trava(mutex_);
    semResposta_ = true;
}

int ArmazemXmlDouble::sincronizacoes() const {
    std::lock_guard<std::mutex> trava(mutex_);
    return sincronizacoes_;
}

int ArmazemXmlDouble::consultas() const {
    std::lock_guard<std::mutex> trava(mutex_);
    return consultas_;
}

FakeReply ArmazemXmlDouble::consulta(const RecordedRequest& r) {
    std::lock_guard<std::mutex> trava(mutex_);
    ++consultas_;
    if (falha_)
        return xml(QStringLiteral("<soap:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                  "<faultstring>Banco de dados do armazém indisponível</faultstring></soap:Fault>"),
                   500);
    const QString corpo = QString::fromUtf8(r.body);
    static const QRegularExpression filtro(QStringLiteral("chave like '([0-9]{44})'"));
    const QRegularExpressionMatch m = filtro.match(corpo);
    QStringList achadas;
    if (m.hasMatch() && armazenados_.contains(m.captured(1))) achadas << m.captured(1);
    QString itens, objetos;
    int n = 0;
    for (const QString& chave : achadas) {
        ++n;
        itens += QStringLiteral("<item href=\"#%1\"/>").arg(n);
        objetos += QStringLiteral("<NS2:NFeStruct id=\"%1\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_KDX\">"
                                  "<chave xsi:type=\"xsd:string\">%2</chave>"
                                  "<situacao xsi:type=\"xsd:string\">%3</situacao>"
                                  "<serie xsi:type=\"xsd:string\">%4</serie>"
                                  "<cnpj xsi:type=\"xsd:string\">%5</cnpj>"
                                  "<nnf xsi:type=\"xsd:int\">%6</nnf></NS2:NFeStruct>")
                       .arg(n)
                       .arg(chave, armazenados_.value(chave), QString::number(chave.mid(22, 3).toInt()), chave.mid(6, 14),
                            QString::number(chave.mid(25, 9).toInt()));
    }
    return xml(QStringLiteral("<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_KDX-IKDX\" "
                              "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
                              "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[%1]\" "
                              "xmlns:NS2=\"urn:U_KDX\">%2</return></NS1:ConsultaNotasDestinadasResponse>%3")
                   .arg(n)
                   .arg(itens, objetos));
}

FakeReply ArmazemXmlDouble::sincroniza(const RecordedRequest& r) {
    bool espera = false;
    {
        std::lock_guard<std::mutex> trava(mutex_);
        espera = semResposta_;
    }
    if (espera) {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        return FakeReply::text(QString(), 504);
    }
    std::lock_guard<std::mutex> trava(mutex_);
    ++sincronizacoes_;
    const QByteArray esperado = (QStringLiteral("ManagerAPIWeb=cnpj=") + credenciais_.cnpj + QStringLiteral("&grupo=") +
                                 credenciais_.grupo + QStringLiteral("&usuario=") + credenciais_.usuario +
                                 QStringLiteral("&senha=") + credenciais_.senha + QLatin1Char(';'))
                                    .toUtf8();
    if (r.header("Cookie") != esperado || r.formValue(QStringLiteral("arquivo")) != QLatin1String("Documento=dfe"))
        return FakeReply::text(QStringLiteral("EXCEPTION,EspdAPIWebAuthenticationException,Falha na autenticação do "
                                              "usuário ") +
                               credenciais_.usuario + QStringLiteral(" no grupo ") + credenciais_.grupo);
    if (codigo_ != QLatin1String("656")) {
        for (auto i = pendentes_.cbegin(); i != pendentes_.cend(); ++i) armazenados_.insert(i.key(), i.value());
        pendentes_.clear();
    }
    return FakeReply::text(codigo_ + delimitador_ + textoCodigo(codigo_) + delimitador_);
}

} // namespace zelta::netdoubles
