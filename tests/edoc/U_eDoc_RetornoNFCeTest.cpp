#include "edoc/U_eDoc_RetornoNFCe.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_ManagerEdoc.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QPointer>
#include <functional>
#include <stdexcept>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using db::oracompat::Routine;
using db::oracompat::RoutineCall;
using db::oracompat::SqlType;

// A 44-digit NFC-e key (model 65) ending in the digit 7.
const QString kChave = QStringLiteral("35300111222333000181650010000012341000012342");
const QString kCampos = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

// A reply row with the requested fields in order; the XML, when given, follows the last one.
QString linha(const QString& cstat, const QString& motivo, const QString& situacao, const QString& xml = QString()) {
    QString texto = QStringList{QStringLiteral("135300000012345"), kChave, cstat, motivo, situacao, QStringLiteral("S"),
                                QStringLiteral("cliente@exemplo.com"), QString(), QStringLiteral("02/01/2030 08:30:00"),
                                QStringLiteral("1234"), QStringLiteral("1"), QString()}
                        .join(u'|');
    if (!xml.isEmpty()) texto += u'|' + xml;
    return texto;
}

class RetornoNFCe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        insereParametrosManager(1, service.port());
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        service.on(QStringLiteral("*"), QStringLiteral("consulta"), [this](const FakeManagerService::Call&) {
            return resposta;
        });
    }

    // Replaces the situation lookup of the database for one case.
    void descricaoNoBanco(std::function<QVariant(RoutineCall&)> corpo) {
        Routine r;
        r.name = QStringLiteral("ZELTA_PDV.DESCRICAO_SITUACAO");
        r.kind = Routine::Function;
        r.params = {{QStringLiteral("P_SITUACAO"), db::ParamDirection::In, SqlType::text()}};
        r.returnType = SqlType::text(100);
        r.body = std::move(corpo);
        db.routines().add(r);
    }

    TRetornoManager le(const QString& texto, double idCupom = 77) const {
        return TRetornoNFCe(*janela).LerRetornoConsultaNFCe(texto, idCupom);
    }

    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    QPointer<TF_eDoc> janela;
    QString resposta;
};

// --- Reading one reply row ---------------------------------------------------------------

TEST_F(RetornoNFCe, LerRetorno_FillsEveryPositionOfTheRowAndTheRecipientXml) {
    const QString xml = QStringLiteral("<![CDATA[<nfeProc versao=\"4.00\"><NFe/></nfeProc>]]>");
    const TRetornoManager r = le(linha(QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                       QStringLiteral("AUTORIZADA"), xml) +
                                 QStringLiteral("\r\n"),
                                 4321);
    EXPECT_EQ(r.id_documento, 4321);
    EXPECT_EQ(r.protocolo, QStringLiteral("135300000012345"));
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.digitoChaveAcesso, QStringLiteral("2"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("100"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Autorizada"));
    EXPECT_EQ(r.eMailEnviado, QStringLiteral("S"));
    EXPECT_EQ(r.destinatariosEmail, QStringLiteral("cliente@exemplo.com"));
    EXPECT_EQ(r.dataCancelamento, QString());
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("02/01/2030 08:30:00"));
    EXPECT_EQ(r.numero_documento, QStringLiteral("1234"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("1"));
    EXPECT_EQ(r.protocoloCancelamento, QString());
    EXPECT_EQ(r.xmlDestinatario, xml);   // the final line break is not part of it
}

TEST_F(RetornoNFCe, LerRetorno_CancelledCouponCarriesItsDateAndProtocol) {
    const QString texto = QStringList{QStringLiteral("135300000099999"), kChave, QStringLiteral("101"),
                                      QStringLiteral("Cancelamento de NF-e homologado"), QStringLiteral("Cancelada"),
                                      QStringLiteral("N"), QString(), QStringLiteral("05/01/2030 10:20:30"),
                                      QStringLiteral("02/01/2030 08:30:00"), QStringLiteral("1234"),
                                      QStringLiteral("2"), QStringLiteral("135300000000777")}
                              .join(u'|');
    const TRetornoManager r = le(texto);
    EXPECT_EQ(r.situacao, QStringLiteral("C"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Cancelada"));
    EXPECT_EQ(r.dataCancelamento, QStringLiteral("05/01/2030 10:20:30"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("2"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135300000000777"));
    EXPECT_TRUE(r.xmlDestinatario.isEmpty());
}

TEST_F(RetornoNFCe, LerRetorno_BlankRestIsNoXml) {
    const QString base = linha(QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA"));
    for (const QString& texto : {base, base + QStringLiteral("|"), base + QStringLiteral("|   "),
                                 base + QStringLiteral("\n")}) {
        const TRetornoManager r = le(texto);
        EXPECT_TRUE(r.xmlDestinatario.isEmpty()) << texto.toStdString();
        EXPECT_EQ(r.protocoloCancelamento, QString()) << texto.toStdString();
    }
}

TEST_F(RetornoNFCe, LerRetorno_SeriesIsTheRestWhenNoDelimiterFollows) {
    // The row stops after the series: nothing is left for the later fields.
    const QString texto = QStringLiteral("1353|%1|100|Autorizado|AUTORIZADA|S|a@b.com||02/01/2030 08:30:00|1234|1 ")
                              .arg(kChave);
    const TRetornoManager r = le(texto);
    EXPECT_EQ(r.numero_documento, QStringLiteral("1234"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("1 "));
    EXPECT_EQ(r.protocoloCancelamento, QString());
    EXPECT_EQ(r.xmlDestinatario, QString());
}

TEST_F(RetornoNFCe, LerRetorno_UsesTheWindowsDelimiter) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_DELIMITADOR = '#;' WHERE CODIGO_EMPRESA = 1"));
    ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    const QString texto = QStringList{QStringLiteral("1353"), kChave, QStringLiteral("100"),
                                      QStringLiteral("Autorizado | ok"), QStringLiteral("AUTORIZADA"), QString(),
                                      QString(), QString(), QString(), QStringLiteral("1234"), QStringLiteral("1"),
                                      QString(), QStringLiteral("<nfeProc/>")}
                              .join(QStringLiteral("#;"));
    const TRetornoManager r = le(texto);
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Autorizado | ok"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.numero_documento, QStringLiteral("1234"));
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<nfeProc/>"));
}

TEST_F(RetornoNFCe, LerRetorno_UnknownSituationStaysAndIsDescribedByTheDatabase) {
    const TRetornoManager r = le(linha(QStringLiteral("103"), QStringLiteral("Recebido com sucesso"),
                                       QStringLiteral("REGISTRADA")));
    EXPECT_EQ(r.situacao, QStringLiteral("REGISTRADA"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("REGISTRADA"));
}

TEST_F(RetornoNFCe, LerRetorno_EmptySituationIsNotLookedUp) {
    int consultas = 0;
    descricaoNoBanco([&consultas](RoutineCall&) -> QVariant {
        ++consultas;
        return QStringLiteral("?");
    });
    const TRetornoManager r = le(linha(QString(), QStringLiteral("Aguardando"), QString()));
    EXPECT_EQ(r.situacao, QString());
    EXPECT_EQ(r.descricaoSituacao, QString());
    EXPECT_EQ(consultas, 0);
}

// --- Situation word and motive -> coupon letter -------------------------------------------

struct CasoSituacao {
    const char* situacao;
    const char* motivo;
    const char* esperada;
};

TEST(SituacaoRetornoNFCe, MapsWordsAndLetsTheMotiveDecide) {
    const CasoSituacao casos[] = {
        // Words, compared in upper case; any other text stays as it is.
        {"AUTORIZADA", "Autorizado o uso da NF-e", "A"},
        {"autorizada", "Autorizado o uso da NF-e", "A"},
        {"CANCELADA", "Cancelamento homologado", "C"},
        {"DENEGADA", "Uso Denegado", "G"},
        {"REJEITADA", "Rejeicao: CNPJ do emitente invalido", "D"},
        {"INUTILIZADA", "Inutilizacao homologada", "D"},
        {"RECEBIDA", "Recebido", "RECEBIDA"},
        {"Pendente", "Aguardando", "Pendente"},
        {"", "", ""},
        // Motives of a coupon still on its way, in any case, over any situation.
        {"REJEITADA", "Rejeicao: Uso Indevido", "P"},
        {"REJEITADA", "Rejeicao: existe nfe ja autorizado com essa numeracao", "P"},
        {"AUTORIZADA", "Lote em processamento", "P"},
        {"REJEITADA", "Rejeicao: Duplicidade de NF-e", "P"},
        {"REJEITADA", "EspdManInvalidContentType", "P"},
        {"REJEITADA", "Operation timed out after 30000 ms", "P"},
        {"REJEITADA", "Rejeicao: NFC-e nao consta na base de dados da SEFAZ", "P"},
        {"REJEITADA", "Rejeição: NFC-e não consta na base de dados da SEFAZ", "P"},
        {"REGISTRADA", "Enviada para a SEFAZ", "P"},
        {"CANCELADA", "Evento enviado", "P"},
        // "NULL" keeps an authorised, cancelled or denied coupon; any other becomes "P".
        {"AUTORIZADA", "null", "A"},
        {"CANCELADA", "Motivo NULL", "C"},
        {"DENEGADA", "NULL", "G"},
        {"REJEITADA", "NULL", "P"},
        {"REGISTRADA", "NULL", "P"},
        {"", "NULL", "P"},
        // The list of motives comes first: "ENVIADO" wins over the "NULL" rule.
        {"AUTORIZADA", "ENVIADO NULL", "P"},
    };
    for (const CasoSituacao& c : casos)
        EXPECT_EQ(situacaoRetornoNFCe(QString::fromUtf8(c.situacao), QString::fromUtf8(c.motivo)),
                  QString::fromUtf8(c.esperada))
            << c.situacao << " / " << c.motivo;
}

// --- Situation description ------------------------------------------------------------------

TEST_F(RetornoNFCe, DescricaoSituacao_NamesEveryCouponLetter) {
    const std::pair<const char*, const char*> casos[] = {
        {"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizada"},     {"G", "Denegada"},
        {"C", "Cancelada"},    {"B", "Não Transmitida"},  {"I", "Ignorada"},
    };
    for (const auto& [letra, nome] : casos)
        EXPECT_EQ(descricaoSituacaoNFCe(QString::fromLatin1(letra)), QString::fromUtf8(nome)) << letra;
}

TEST_F(RetornoNFCe, DescricaoSituacao_KeepsTheFirst100Characters) {
    descricaoNoBanco([](RoutineCall&) -> QVariant { return QString(150, u'x'); });
    EXPECT_EQ(descricaoSituacaoNFCe(QStringLiteral("A")), QString(100, u'x'));
}

TEST_F(RetornoNFCe, DescricaoSituacao_NullDescriptionIsEmpty) {
    descricaoNoBanco([](RoutineCall&) -> QVariant { return QVariant(); });
    EXPECT_EQ(descricaoSituacaoNFCe(QStringLiteral("A")), QString());
}

TEST_F(RetornoNFCe, DescricaoSituacao_FailureWarnsAndGivesEmpty) {
    descricaoNoBanco([](RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-06508: PL/SQL: could not find program unit being called"), 6508);
    });
    dialogs
        .expectMatch(QStringLiteral("^Ocorreu o seguinte erro ao buscar a situação da NFCe:ORA-06508: PL/SQL: could not "
                                    "find program unit being called"))
        .type(ui::mtWarning)
        .buttons(ui::mbOK);
    EXPECT_EQ(descricaoSituacaoNFCe(QStringLiteral("A")), QString());
}

TEST_F(RetornoNFCe, LerRetorno_FailedLookupStillReadsTheRow) {
    descricaoNoBanco([](RoutineCall&) -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-00942: fora"), 942); });
    dialogs.expectMatch(QStringLiteral("^Ocorreu o seguinte erro ao buscar a situação da NFCe:")).type(ui::mtWarning);
    const TRetornoManager r = le(linha(QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA")));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricaoSituacao, QString());
    EXPECT_EQ(r.protocolo, QStringLiteral("135300000012345"));
}

// --- Query by key -----------------------------------------------------------------------------

struct CasoConsulta {
    TTipoEnvioNFCe tipo;
    const char* kind;
    const char* visao;
};

TEST_F(RetornoNFCe, ConsultarChave_AsksTheManagerOfTheSendType) {
    const CasoConsulta casos[] = {
        {teNFCE, "nfce", "TspdNFCe"},
        {TeNFE, "nfe", "TspdNFe"},
        {TeCFE, "nfe", "TspdNFe"},
    };
    resposta = linha(QStringLiteral("217"), QStringLiteral("Rejeicao: NF-e nao consta na base"), QStringLiteral("REJEITADA"));
    for (const CasoConsulta& c : casos) {
        const int antes = int(service.calls().size());
        const TRetornoManager r = TRetornoNFCe(*janela).ConsultarChaveNFCe(kChave, c.tipo, 55);
        const QList<FakeManagerService::Call> chamadas = service.calls().mid(antes);
        ASSERT_EQ(chamadas.size(), 1);
        const FakeManagerService::Call& call = chamadas.first();
        EXPECT_EQ(call.method, QStringLiteral("GET"));
        EXPECT_EQ(call.kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(call.operation, QStringLiteral("consulta"));
        EXPECT_TRUE(call.authenticated);
        EXPECT_EQ(call.param(QStringLiteral("limite")), QStringLiteral("1"));
        EXPECT_EQ(call.param(QStringLiteral("Campos")), kCampos);
        EXPECT_EQ(call.param(QStringLiteral("Visao")), QString::fromLatin1(c.visao));
        EXPECT_EQ(call.param(QStringLiteral("Filtro")), QStringLiteral("chave=") + kChave);
        EXPECT_EQ(r.id_documento, 55);
        EXPECT_EQ(r.chaveAcesso, kChave);
        EXPECT_EQ(r.situacao, QStringLiteral("D"));
        EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Rejeicao: NF-e nao consta na base"));
    }
}

TEST_F(RetornoNFCe, ConsultarChave_KeyTextStaysInsideTheFilter) {
    resposta = linha(QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA"));
    const QString chave = QStringLiteral("123&limite=99&Visao=X");
    TRetornoNFCe(*janela).ConsultarChaveNFCe(chave, teNFCE, 1);
    const FakeManagerService::Call call = service.calls().last();
    EXPECT_EQ(call.param(QStringLiteral("Filtro")), QStringLiteral("chave=") + chave);
    EXPECT_EQ(call.param(QStringLiteral("limite")), QStringLiteral("1"));
    EXPECT_EQ(call.param(QStringLiteral("Visao")), QStringLiteral("TspdNFCe"));
}

struct CasoAutorizado {
    TTipoEnvioNFCe tipo;
    const char* cstat;
    const char* motivo;
    const char* esperado;
};

TEST_F(RetornoNFCe, ConsultarChave_AuthorisedCouponGetsTheAuthorisationText) {
    const CasoAutorizado casos[] = {
        {teNFCE, "100", "Autorizado o uso da NF-e", "Autorizado o uso da NFCe"},
        {teNFCE, "150", "Autorizado o uso da NF-e, autorizacao fora de prazo",
         "Autorizado o uso da NFCe, Autorização Fora Do Prazo"},
        {teNFCE, "", "100", "Autorizado o uso da NFCe"},
        {TeNFE, "100", "Autorizado o uso da NF-e", "Autorizado o uso da NFe"},
        {TeNFE, "150", "Autorizado fora de prazo", "Autorizado o uso da NFe"},
        {TeCFE, "100", "Autorizado", "Autorizado o uso da NFe"},
        {teNFCE, "204", "Rejeicao: Duplicidade de NF-e", "Rejeicao: Duplicidade de NF-e"},
        {TeNFE, "101", "Cancelamento homologado", "Cancelamento homologado"},
    };
    for (const CasoAutorizado& c : casos) {
        resposta = linha(QString::fromLatin1(c.cstat), QString::fromUtf8(c.motivo), QStringLiteral("AUTORIZADA"));
        const TRetornoManager r = TRetornoNFCe(*janela).ConsultarChaveNFCe(kChave, c.tipo, 9);
        EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8(c.esperado)) << c.tipo << " " << c.cstat << " " << c.motivo;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.cstat));
    }
}

TEST_F(RetornoNFCe, ConsultarChave_ServiceErrorIsRaised) {
    resposta = service.exception(QStringLiteral("EspdManNFCeHandleNotFoundException"),
                                 QStringLiteral("Nota não encontrada"));
    try {
        TRetornoNFCe(*janela).ConsultarChaveNFCe(kChave, teNFCE, 9);
        FAIL() << "no error raised";
    } catch (const EManagerEdoc& e) {
        EXPECT_EQ(e.message(), QStringLiteral("EspdManNFCeHandleNotFoundException Nota não encontrada"));
    }
}

// --- Send reply in an emission mode -------------------------------------------------------------

struct CasoEnvio {
    const char* nome;
    const char* modo;
    const char* cstat;
    const char* motivo;
    const char* situacaoLida;
    TTipoEnvioNFCe tipo;
    bool registrada;
    const char* codigo;       // code after the reading
    const char* situacao;
    const char* descricaoSituacao;
};

TEST_F(RetornoNFCe, InterpretarRetornoEnvio_RegistersContingencyPerMode) {
    const CasoEnvio casos[] = {
        {"FS-DA registered keeps REGISTRADA", "FS-DA", "999", "Registrada em contingencia", "REGISTRADA", teNFCE, true,
         "999", "REGISTRADA", "REGISTRADA"},
        {"FS-DA needs 999", "FS-DA", "100", "Autorizado o uso", "REGISTRADA", teNFCE, false, "100", "REGISTRADA",
         "REGISTRADA"},
        {"FS-DA needs REGISTRADA", "FS-DA", "999", "Autorizado o uso", "AUTORIZADA", teNFCE, false, "999", "A",
         "Autorizada"},
        {"DPEC received", "DPEC", "124", "DPEC recebido pelo sistema", "RECEBIDA", teNFCE, true, "124", "P",
         "Processamento"},
        {"DPEC needs RECEBIDO", "DPEC", "124", "DPEC em analise", "RECEBIDA", teNFCE, false, "124", "RECEBIDA",
         "RECEBIDA"},
        {"OFFLINE goes back to typing", "OFFLINE", "100", "Registrada offline", "REGISTRADA", teNFCE, true, "100", "R",
         "Em Digitação"},
        {"OFFLINE needs REGISTRADA", "OFFLINE", "100", "Autorizado o uso", "AUTORIZADA", teNFCE, false, "100", "A",
         "Autorizada"},
        {"FSDA always", "FSDA", "100", "Autorizado o uso", "AUTORIZADA", teNFCE, true, "100", "P", "Processamento"},
        {"FSDA keeps REGISTRADA", "FSDA", "103", "Recebido", "REGISTRADA", teNFCE, true, "103", "REGISTRADA",
         "REGISTRADA"},
        {"Contingencia Offline always", "Contingencia Offline", "215", "Rejeicao: falha no schema", "REJEITADA", TeNFE,
         true, "215", "P", "Processamento"},
        {"Normal never", "Normal", "999", "Registrada", "REGISTRADA", teNFCE, false, "999", "REGISTRADA", "REGISTRADA"},
    };
    for (const CasoEnvio& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString modo = QString::fromUtf8(c.modo);
        const QString texto = linha(QString::fromLatin1(c.cstat), QString::fromUtf8(c.motivo),
                                    QString::fromLatin1(c.situacaoLida), QStringLiteral("<nfeProc/>"));
        const TRetornoManager lido = le(texto, 31);
        const TRetornoManager r = TRetornoNFCe(*janela).interpretarRetornoEnvioNFCe(31, modo, texto, c.tipo);
        EXPECT_EQ(r.id_documento, 31);
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao));
        EXPECT_EQ(r.descricaoSituacao, QString::fromUtf8(c.descricaoSituacao));
        if (c.registrada) {
            const QString texto = c.tipo == TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                  : QStringLiteral("NFCe emitida em Contingência ");
            EXPECT_EQ(r.descricaoRetorno, texto + modo);
            EXPECT_EQ(r.descricaoFormaEmissao, modo);
        } else {
            EXPECT_EQ(r.descricaoRetorno, lido.descricaoRetorno);
            EXPECT_EQ(r.descricaoFormaEmissao, QString());
        }
        // The rest of the reading is carried as it was read.
        EXPECT_EQ(r.protocolo, lido.protocolo);
        EXPECT_EQ(r.chaveAcesso, lido.chaveAcesso);
        EXPECT_EQ(r.digitoChaveAcesso, lido.digitoChaveAcesso);
        EXPECT_EQ(r.eMailEnviado, lido.eMailEnviado);
        EXPECT_EQ(r.destinatariosEmail, lido.destinatariosEmail);
        EXPECT_EQ(r.dataAutorizacao, lido.dataAutorizacao);
        EXPECT_EQ(r.numero_documento, lido.numero_documento);
        EXPECT_EQ(r.serie_documento, lido.serie_documento);
        EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<nfeProc/>"));
    }
}

TEST_F(RetornoNFCe, InterpretarRetornoEnvio_ContingencyTextNamesTheDocumentTheCallerSends) {
    const QString texto = linha(QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA"));
    TRetornoNFCe retorno(*janela);
    EXPECT_EQ(retorno.interpretarRetornoEnvioNFCe(1, QStringLiteral("FSDA"), texto, TeNFE).descricaoRetorno,
              QStringLiteral("NFe emitida em Contingência FSDA"));
    EXPECT_EQ(retorno.interpretarRetornoEnvioNFCe(1, QStringLiteral("FSDA"), texto, teNFCE).descricaoRetorno,
              QStringLiteral("NFCe emitida em Contingência FSDA"));
    EXPECT_EQ(retorno.interpretarRetornoEnvioNFCe(1, QStringLiteral("FSDA"), texto, TeCFE).descricaoRetorno,
              QStringLiteral("NFCe emitida em Contingência FSDA"));
}

// A dialog that cannot be shown: the warning of a failed lookup fails in turn.
class DialogoQuebrado : public ui::DialogProvider {
public:
    DialogoQuebrado() : anterior_(ui::Dialogs::setProvider(this)) {}
    ~DialogoQuebrado() override { ui::Dialogs::setProvider(anterior_); }
    ui::DialogAnswer show(const ui::DialogRequest&) override { throw std::runtime_error("sem tela"); }

private:
    ui::DialogProvider* anterior_;
};

TEST_F(RetornoNFCe, InterpretarRetornoEnvio_ErrorsCarryTheCouponPrefix) {
    descricaoNoBanco([](RoutineCall&) -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-00942: fora"), 942); });
    DialogoQuebrado quebrado;
    const QString texto = linha(QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA"));
    try {
        TRetornoNFCe(*janela).interpretarRetornoEnvioNFCe(1, QStringLiteral("Normal"), texto, teNFCE);
        FAIL() << "no error raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \rsem tela"));
    }
}

// --- Recipient XML ---------------------------------------------------------------------------------

TEST(LimparXMLDestinatario, TakesTheXmlOutOfItsWrapping) {
    const std::pair<const char*, const char*> casos[] = {
        {"<![CDATA[<nfeProc><NFe/></nfeProc>]]>", "<nfeProc><NFe/></nfeProc>"},
        {"<![cdata[<nfeProc/>]]>", "<nfeProc/>"},
        {"<![CDATA[<nfeProc/>\\\\linedelimiter]]>", "<nfeProc/>"},
        {"<![CDATA[<nfeProc><x>]]></x></nfeProc>]]>", "<nfeProc><x></x></nfeProc>]]>"},
        {"<nfeProc/>", "<nfeProc/>"},
        {"<nfeProc/>]]>", "<nfeProc/>"},
        {"  <![CDATA[<nfeProc/>]]>", "  <nfeProc/>"},
        {"", ""},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(LimparXMLDestinatario(QString::fromLatin1(entrada)), QString::fromLatin1(saida)) << entrada;
}

} // namespace
} // namespace zelta::test
