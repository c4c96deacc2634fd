#include "invoices/sat/U_SAT.h"

#include "frame/U_ZELTA.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/UrlEncoding.h"
#include "platform/print/PdfTools.h"
#include "platform/ui/LogPane.h"

#include <QDateTime>
#include <QUrl>

#include <utility>
#include <QUuid>

namespace zelta {

namespace {

const QString kRaiz = QStringLiteral("/ManagerAPIWeb/nfce/");

QString coluna(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

QByteArray TSAT::codificaTX2(const QString& tx2) {
    // The whole record as one form value: UTF-8, a blank as "+", letters,
    // digits and "@!$'()*-._" as they are, every other byte as "%XX".
    static const QByteArray livres = QByteArrayLiteral("@!$'()*-._");
    static const char hex[] = "0123456789ABCDEF";
    QByteArray corpo;
    for (const char c : tx2.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || livres.contains(c)) corpo += c;
        else if (b == ' ') corpo += '+';
        else corpo += '%' + QByteArray(1, hex[b >> 4]) + QByteArray(1, hex[b & 15]);
    }
    return corpo;
}

namespace {

QString valor(double v, int casas) { return QString::number(v, 'f', casas); }

} // namespace

QString TF_SAT::ReplaceCaracteres(const QString& texto) {
    static const QString de = QStringLiteral("áçéíóúàèìòùâêîôûãõëüÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª");
    static const QString para = QStringLiteral("aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..");
    QString resultado = texto;
    for (QChar& c : resultado) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0) c = para.at(i);
    }
    return resultado;
}

TSAT::TSAT(std::uint8_t tipoConexao, double idCupom, const QString& bancoPDV)
    : banco_(tipoConexao == 1 ? bancoPDV : DataBaseName()), idCupom_(QString::number(idCupom, 'f', 0)) {
    http_.setRaiseHttpErrors(true);
    db::Query q(banco_);
    q.open(QStringLiteral("SELECT V.SAT_PORTA, V.SAT_IP, V.SEQUENCIAL_PDV, C.NUMERO_CUPOM, P.SAT_DELIMITADOR,"
                          "       V.NFCE_IMPRESSORA, V.SAT_SERIE, V.FORMA_IMPRESSAO, P.CNPJ_SOFTWARE_HOUSE, P.SAT_VERSAO,"
                          "       P.SAT_ID_MODELO_DOCUMENTO, V.SAT_SIGN_AC, C.INFORMADO_CLIENTE, C.CLI_UF, C.CLI_MUNI,"
                          "       C.CLI_BAIRRO, C.CLI_END, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC"
                          "  FROM ZELTA_PDV.CUPOM C, ZELTA_PDV.PDV V, ZELTA_PDV.PARAMETROS P, ZELTA_PDV.EMPRESA E"
                          " WHERE V.SEQUENCIAL_PDV(+) = C.SEQUENCIAL_PDV"
                          "   AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                          "   AND P.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"
                          "   AND C.ID_CUPOM = :ID_CUPOM"),
           {{QStringLiteral("ID_CUPOM"), idCupom}});
    const QString porta = coluna(q, "SAT_PORTA");
    const QString ip = coluna(q, "SAT_IP");
    if (porta.isEmpty() || ip.isEmpty())
        throw Exception(QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    delimitador_ = q.isEmpty() ? QString() : q.fieldByName("SAT_DELIMITADOR").asString();
    if (delimitador_.isEmpty())
        throw Exception(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está "
                                       "configurado na zelta_pdv.parametros campo sat_delimitador."));
    cnpjSoftwareHouse_ = coluna(q, "CNPJ_SOFTWARE_HOUSE");
    if (cnpjSoftwareHouse_.isEmpty()) throw Exception(QStringLiteral("O CNPJ da Software House não está parametrizado."));
    versao_ = coluna(q, "SAT_VERSAO");
    if (versao_.isEmpty()) throw Exception(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
    modeloDocumento_ = coluna(q, "SAT_ID_MODELO_DOCUMENTO");
    if (modeloDocumento_.isEmpty())
        throw Exception(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
    assinatura_ = coluna(q, "SAT_SIGN_AC");
    if (assinatura_.isEmpty()) throw Exception(QStringLiteral("A assinatura do SAT não está parametrizada."));
    informadoCliente_ = coluna(q, "INFORMADO_CLIENTE") == u"1";
    cliUf_ = coluna(q, "CLI_UF");
    cliMunicipio_ = coluna(q, "CLI_MUNI");
    cliBairro_ = coluna(q, "CLI_BAIRRO");
    cliEndereco_ = coluna(q, "CLI_END");
    if (informadoCliente_) {
        if (cliUf_.isEmpty()) throw Exception(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."));
        if (cliMunicipio_.isEmpty())
            throw Exception(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o município está informado no "
                                           "cadastro do cliente."));
        if (cliBairro_.isEmpty()) throw Exception(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
                                           "do cliente."));
        if (cliEndereco_.isEmpty())
            throw Exception(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
                                           "cadastro do cliente."));
    }
    endereco_ = enderecoServico(ip, porta);
    sequencialPdv_ = coluna(q, "SEQUENCIAL_PDV");
    numeroCupom_ = coluna(q, "NUMERO_CUPOM");
    impressora_ = coluna(q, "NFCE_IMPRESSORA");
    serie_ = coluna(q, "SAT_SERIE");
    formaImpressao_ = coluna(q, "FORMA_IMPRESSAO");
    // Every request carries the manager's sign-in cookie (the company's e-Doc
    // settings of the point of sale); as a secret it never reaches a log.
    QString cnpj;
    for (QChar c : coluna(q, "CGC"))
        if (c.isDigit()) cnpj += c;
    const QString cookie = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") +
        coluna(q, "EDOC_GRUPO") + QStringLiteral("&usuario=") + coluna(q, "EDOC_USUARIO") + QStringLiteral("&senha=") +
        coluna(q, "EDOC_SENHA") + u';';
    http_.setHeader("Cookie", cookie.toUtf8(), true);
    http_.setHeader("Accept", "*/*");
    http_.setHeader("Content-Language", "pt-br");
}

QString TSAT::enderecoServico(const QString& ip, const QString& porta) {
    const QString endereco = ip.trimmed();
    for (const char* esquema : {"https://", "http://"})
        if (endereco.startsWith(QLatin1String(esquema), Qt::CaseInsensitive)) {
            QString resto = endereco.mid(qsizetype(qstrlen(esquema)));
            while (resto.endsWith(u'/')) resto.chop(1);
            return QLatin1String(esquema) + resto + u':' + porta.trimmed();
        }
    return QStringLiteral("http://") + endereco + u':' + porta.trimmed();
}

QString TSAT::enderecoPdf(const QString& resposta, const QString& servico) {
    const QUrl url(resposta.trimmed(), QUrl::StrictMode);
    const QUrl base(servico);
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty()) return {};
    const auto porta = [](const QUrl& u) { return u.port(u.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80); };
    if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0 ||
        url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || porta(url) != porta(base))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QString TSAT::ImprimirCFE(const QString& chave) {
    const bool noManager = formaImpressao_ == u"E";
    net::FormFields campos{{QStringLiteral("ChaveNota"), chave},
                           {QStringLiteral("Url"), noManager ? QStringLiteral("0") : QStringLiteral("1")},
                           {QStringLiteral("ModoImpressao"), noManager ? QStringLiteral("impressora") : QStringLiteral("PDF")}};
    if (noManager) {
        if (!impressora_.isEmpty()) campos << qMakePair(QStringLiteral("Impressora"), impressora_);
        campos << qMakePair(QStringLiteral("quantidade"), QStringLiteral("1"));
    }
    const QString resposta = http_.get(net::withQuery(endereco_ + kRaiz + QStringLiteral("imprime"), campos)).text();
    if (noManager) return resposta;
    const QString endereco = enderecoPdf(resposta, endereco_);
    if (endereco.isEmpty())
        throw Exception(QStringLiteral("O endereço do extrato do CF-e não pertence ao serviço do SAT configurado: ") +
                        resposta.trimmed().left(200));
    const QByteArray pdf = http_.get(endereco).body;
    if (!pdf.startsWith("%PDF-")) throw Exception(QStringLiteral("O extrato do CF-e recebido do SAT não é um PDF."));
    // A name of its own in the user's private folder: the key only as digits.
    QString nome;
    for (QChar c : chave)
        if (c.isDigit()) nome += c;
    const QString caminho = core::privateTempFolder() + QStringLiteral("CFe") + nome.left(44) + u'-' +
        QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf");
    {
        const std::unique_ptr<QFile> arquivo = core::createNewFile(caminho);
        if (arquivo->write(pdf) != pdf.size() || !arquivo->flush())
            throw Exception(QStringLiteral("Não foi possível gravar o extrato do CF-e: ") + arquivo->errorString());
    }
    print::printFile(caminho, impressora_);
    return resposta;
}

QStringList TSAT::camposResposta(const QString& resposta, const QString& delimitador) {
    QString linha = resposta;
    const qsizetype fim = linha.indexOf(u'\n');
    if (fim >= 0) linha = linha.left(fim);
    linha.remove(u'\r');
    return linha.split(delimitador);
}

void TSAT::VerificarExcecaoRetorno(const QString& resposta, const QString& delimitador) {
    if (!resposta.contains(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive)) return;
    throw Exception(u' ' + camposResposta(resposta, delimitador).mid(2).join(delimitador).trimmed());
}

void TSAT::ExigeDelimitador(const QString& resposta, const QString& delimitador) {
    if (delimitador.isEmpty() || !resposta.contains(delimitador))
        throw Exception(QStringLiteral("O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
                                       "diferente do Delimitador configurado no RurirOrev, por favor verifique."));
}

void TF_SAT::GerarTags(QStringList& arquivo, const db::DataSet& tags) {
    for (const db::Field* f : tags.fields()) {
        if (f->fieldName().compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0) break;
        if (f->isNull()) continue;
        arquivo << f->fieldName() + u'=' + TextoEmUmaLinha(ReplaceCaracteres(f->asString())).trimmed();
    }
}

QStringList TSAT::RegistroCFe(bool cst900) const {
    QStringList tx2{QStringLiteral("formato=tx2"), QStringLiteral("INCLUIR"),
                    QStringLiteral("versaoDadosEnt_A02=") + versao_,
                    QStringLiteral("CNPJ_B11=") + cnpjSoftwareHouse_,
                    QStringLiteral("signAC_B12=") + assinatura_,
                    QStringLiteral("numeroCaixa_B14=") + sequencialPdv_.rightJustified(3, u'0'),
                    QStringLiteral("mod_B04=") + modeloDocumento_,
                    QStringLiteral("idintegracao=") + idCupom_};
    if (!serie_.isEmpty()) tx2 << QStringLiteral("nserieSAT_B06=") + serie_;
    if (informadoCliente_) {
        tx2 << QStringLiteral("xLgr_G02=") + TF_SAT::ReplaceCaracteres(cliEndereco_)
            << QStringLiteral("xBairro_G05=") + TF_SAT::ReplaceCaracteres(cliBairro_)
            << QStringLiteral("xMun_G06=") + TF_SAT::ReplaceCaracteres(cliMunicipio_)
            << QStringLiteral("UF_G07=") + cliUf_;
    }
    db::Query itens(banco_);
    itens.open(QStringLiteral("SELECT NUMERO_ITEM, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST"
                              "  FROM ZELTA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :ID_CUPOM ORDER BY NUMERO_ITEM"),
               {{QStringLiteral("ID_CUPOM"), idCupom_.toDouble()}});
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString cst = itens.fieldByName("ICMS_CST").asString();
        tx2 << QStringLiteral("INCLUIRITEM")
            << QStringLiteral("nItem_H02=") + itens.fieldByName("NUMERO_ITEM").asString()
            << QStringLiteral("cProd_I02=") + itens.fieldByName("NUMERO_ITEM").asString()
            << QStringLiteral("xProd_I04=") + TF_SAT::ReplaceCaracteres(itens.fieldByName("DESCRICAO").asString())
            << QStringLiteral("qCom_I10=") + valor(itens.fieldByName("QUANTIDADE").asFloat(), 3)
            << QStringLiteral("vUnCom_I11=") + valor(itens.fieldByName("VALOR_UNITARIO").asFloat(), 2)
            << QStringLiteral("vProd_I12=") + valor(itens.fieldByName("VALOR_TOTAL").asFloat(), 2);
        // An item taxed as "others" (CST 900) goes in the simplified regime's group.
        if (cst900 && cst == u"900") tx2 << QStringLiteral("CSOSN_N10=900");
        else tx2 << QStringLiteral("CST_N07=") + cst;
        tx2 << QStringLiteral("SALVARITEM");
    }
    AppendPagamentos(tx2);
    tx2 << QStringLiteral("SALVAR");
    return tx2;
}

void TSAT::AppendPagamentos(QStringList& tx2) const {
    // Card receipts whose terminal sale stands, then the other manual ones,
    // then cash, which carries the change so that the payments add up to what
    // the customer handed over.
    static const QString base = QStringLiteral(
        "SELECT FP.CODIGO_FORMA_PGTO_SEFAZ \"cMP_WA03\", ZELTA_PDV.FORMAT_VALOR_NFCE(%1, 2) \"vMP_WA04\","
        "       NULL \"cAdmC_WA05\", '#FIM TAGS#' FIM"
        "  FROM ZELTA_PDV.CUPOM_RECEBIMENTO CR"
        "  JOIN ZELTA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = CR.ID_FORMA_PAGAMENTO"
        "  JOIN ZELTA_PDV.CUPOM C ON C.ID_CUPOM = CR.ID_CUPOM"
        " WHERE CR.ID_CUPOM = :P_ID_CUPOM AND %2"
        " ORDER BY CR.ID_CUPOM_RECEBIMENTO");
    const QString grupos[][2] = {
        {QStringLiteral("CR.VALOR"),
         QStringLiteral("CR.ORIGEM = 'T' AND NVL(FP.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01'"
                        " AND EXISTS (SELECT 1 FROM ZELTA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO ="
                        " CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CRT')"
                        " AND NOT EXISTS (SELECT 1 FROM ZELTA_PDV.TEF_OPERACAO T WHERE T.ID_CUPOM_RECEBIMENTO ="
                        " CR.ID_CUPOM_RECEBIMENTO AND T.TEF_TIPO = 'CNC')")},
        {QStringLiteral("CR.VALOR"),
         QStringLiteral("NVL(CR.ORIGEM, 'M') = 'M' AND NVL(FP.CODIGO_FORMA_PGTO_SEFAZ, ' ') <> '01'")},
        {QStringLiteral("CR.VALOR + NVL(C.VALOR_TROCO, 0)"),
         QStringLiteral("NVL(CR.ORIGEM, 'M') = 'M' AND FP.CODIGO_FORMA_PGTO_SEFAZ = '01'")},
    };
    for (const auto& grupo : grupos) {
        db::Query tags(banco_);
        tags.open(base.arg(grupo[0], grupo[1]), {{QStringLiteral("P_ID_CUPOM"), idCupom_.toDouble()}});
        for (tags.first(); !tags.eof(); tags.next()) {
            tx2 << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            TF_SAT::GerarTags(tx2, tags);
            tx2 << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
    }
}

void TSAT::enviarCFESat(bool cst900, TRetornoManager& retorno, ui::LogPane* pane) {
    Q_UNUSED(pane);
    try {
        const QString tx2 = RegistroCFe(cst900).join(QStringLiteral("\r\n"));
        const QString resposta =
            http_.post(endereco_ + kRaiz + QStringLiteral("envia"), codificaTX2(tx2),
                       QByteArrayLiteral("application/x-www-form-urlencoded"))
                .text();
        // What the manager was sent stays on the coupon once it answered, whatever it said.
        try {
            db::Query q(banco_);
            q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM"));
            q.paramByName(QStringLiteral("TXT2")).setAsMemo(tx2);
            q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom_.toDouble());
            db::Transaction transacao(q.database());
            q.execSql();
            transacao.commit();
        } catch (const std::exception& e) {
            throw Exception(QStringLiteral("Erro ao atualizar o TX2!\r") + QString::fromUtf8(e.what()));
        }
        VerificarExcecaoRetorno(resposta, delimitador_);
        if (resposta.trimmed().isEmpty())
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        RespostaSAT envio;
        if (lerRespostaEnvio(resposta, delimitador_, envio) != QLatin1String(kEmitido))
            throw Exception(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + resposta.trimmed());
        ConsultarCFeSAT(retorno);
        if (retorno.situacao == u"A" && !retorno.chaveAcesso.isEmpty()) ImprimirCFE(retorno.chaveAcesso);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r\n") +
                        e.message());
    }
}

void TSAT::ConsultarCFeSAT(TRetornoManager& retorno) {
    const QString resposta =
        http_.get(endereco_ + kRaiz + QStringLiteral("consultaoffline?consulta=sat&filtro=idintegracao=") +
                  QString::fromLatin1(net::percentEncode(idCupom_)))
            .text();
    retorno.id_documento = idCupom_.toDouble();
    if (!lerRespostaConsulta(resposta, delimitador_, retorno)) return;
    try {
        db::Query q(banco_);
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE_ACESSO,"
            " NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE_NFE = :SERIE_NFE,"
            " DATA_AUTORIZACAO = DECODE(:SITUACAO, 'A', NVL(DATA_AUTORIZACAO, NVL(:EMISSAO, SYSDATE)), DATA_AUTORIZACAO)"
            " WHERE ID_CUPOM = :ID_CUPOM AND NVL(SITUACAO, ' ') <> :SITUACAO"));
        q.paramByName(QStringLiteral("SITUACAO")).setValue(retorno.situacao);
        q.paramByName(QStringLiteral("CHAVE_ACESSO")).setValue(retorno.chaveAcesso);
        q.paramByName(QStringLiteral("NUMERO_DOCUMENTO"))
            .setValue(retorno.numero_documento.isEmpty() ? QVariant() : QVariant(retorno.numero_documento.toDouble()));
        // The series is this PDV's SAT's; the emission the SAT's own date and time.
        q.paramByName(QStringLiteral("SERIE_NFE")).setValue(serie_.isEmpty() ? QVariant() : QVariant(serie_.left(3)));
        const QDateTime emissao =
            QDateTime::fromString(retorno.dataAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        q.paramByName(QStringLiteral("EMISSAO")).setValue(emissao.isValid() ? QVariant(emissao) : QVariant());
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom_.toDouble());
        db::Transaction transacao(q.database());
        q.execSql();
        transacao.commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Falha ao atualizar o cupom! ") + e.message());
    }
}

void TSAT::CancelarCFESAT(const QString& chave, const QString& justificativa, TRetornoManager& retorno) {
    Q_UNUSED(justificativa);
    const QString resposta =
        http_.postForm(endereco_ + kRaiz + QStringLiteral("cancela"), {{QStringLiteral("chavenota"), chave}}).text();
    lerRespostaCancelamento(resposta, delimitador_, retorno);
}

namespace {

// Takes the reply's fields one at a time: each is the text before the next
// delimiter, taken away with its delimiter; what is left stays for the caller.
class CamposSAT {
public:
    CamposSAT(const QString& resposta, const QString& delimitador)
        : resto_(TSAT::camposResposta(resposta, delimitador).join(delimitador)), delimitador_(delimitador) {}
    QString proximo() {
        const qsizetype fim = resto_.indexOf(delimitador_);
        if (fim < 0) return std::exchange(resto_, QString());
        const QString campo = resto_.left(fim);
        resto_.remove(0, fim + delimitador_.size());
        return campo;
    }
    // The field before the next delimiter, the delimiter itself left in place.
    QString ate() {
        const qsizetype fim = resto_.indexOf(delimitador_);
        if (fim < 0) return std::exchange(resto_, QString());
        const QString campo = resto_.left(fim);
        resto_.remove(0, fim);
        return campo;
    }
    const QString& resto() const { return resto_; }

private:
    QString resto_;
    QString delimitador_;
};

} // namespace

QString TSAT::lerRespostaEnvio(const QString& resposta, const QString& delimitador, RespostaSAT& lida) {
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    lida.protocolo = campos.proximo().trimmed();
    lida.chave = campos.proximo().trimmed();
    lida.status = campos.ate().trimmed();
    lida.descricao = campos.resto();
    return lida.status;
}

bool TSAT::lerRespostaConsulta(const QString& resposta, const QString& delimitador, TRetornoManager& retorno) {
    if (resposta.trimmed().isEmpty())
        throw Exception(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    if (resposta.contains(QStringLiteral("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    VerificarExcecaoRetorno(resposta, delimitador);
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    retorno.chaveAcesso = campos.proximo().trimmed();
    campos.proximo();
    const QString status = campos.proximo().trimmed();
    campos.proximo();
    const QString data = campos.proximo().trimmed().remove(u'-');
    const QString hora = campos.proximo().trimmed();
    retorno.numero_documento = campos.proximo().trimmed();
    campos.proximo();
    campos.proximo();
    const QString descricao = campos.proximo().trimmed();
    // "yyyy-mm-dd" becomes "dd/mm/yyyy"; a date the SAT did not give stays empty.
    retorno.dataAutorizacao.clear();
    if (data.size() >= 8) {
        retorno.dataAutorizacao = data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4);
        if (!hora.isEmpty()) retorno.dataAutorizacao += u' ' + hora;
    }
    if (status == QLatin1String(kEmitido)) {
        retorno.situacao = QStringLiteral("A");
        retorno.codigoRetorno = QStringLiteral("100");
        retorno.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
        return true;
    }
    if (status == QLatin1String(kCancelado)) {
        retorno.situacao = QStringLiteral("C");
        retorno.codigoRetorno = QStringLiteral("101");
        retorno.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
        return true;
    }
    retorno.situacao.clear();
    retorno.codigoRetorno = status;
    retorno.descricaoRetorno = descricao;
    return false;
}

void TSAT::lerRespostaCancelamento(const QString& resposta, const QString& delimitador, TRetornoManager& retorno) {
    VerificarExcecaoRetorno(resposta, delimitador);
    ExigeDelimitador(resposta, delimitador);
    CamposSAT campos(resposta, delimitador);
    retorno.protocoloCancelamento = campos.proximo().trimmed();
    const QString status = campos.ate().trimmed();
    const QString descricao = campos.resto();
    if (status == QLatin1String(kCancelado)) {
        retorno.situacao = QStringLiteral("C");
        retorno.descricaoRetorno = descricao;
    } else {
        retorno.situacao.clear();
        retorno.descricaoRetorno = QStringLiteral("\r\n Problema ao Cancelar CFe pelo SAT. \r\n") + status +
            QStringLiteral(": ") + descricao;
    }
}

} // namespace zelta
