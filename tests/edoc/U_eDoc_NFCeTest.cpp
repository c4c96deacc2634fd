#include "edoc/U_eDoc_NFCe.h"
#include "edoc/U_eDoc_Controles.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/edoc/NFCeFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QComboBox>
#include <QTextDocument>
#include <iterator>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// --- Binding the window to a company and PDV ------------------------------------------------

TEST_F(NFCeTest, SetarParametros_PointOfSaleRowGivesAddressCookieAndDelimiter) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    EXPECT_EQ(janela->conexaoManager.ServerURL(), service.baseUrl());
    EXPECT_EQ(nfce->delimitador(), QStringLiteral("|"));
    EXPECT_EQ(nfce->tipoConexao(), tcDBE);
    EXPECT_EQ(nfce->origemEnvio(), oePDV);
    service.on(QStringLiteral("nfce"), QStringLiteral("modo"), [](const FakeManagerService::Call&) {
        return QStringLiteral("Modo=Normal");
    });
    // The cookie carries the company's digits-only CNPJ and the credentials.
    EXPECT_TRUE(nfce->verificarManagerAtivoNFCe());
    ASSERT_FALSE(service.calls().isEmpty());
    EXPECT_TRUE(service.calls().last().authenticated);
}

TEST_F(NFCeTest, SetarParametros_BlankSettingFailsWithItsMessageInOrder) {
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},   {"EDOC_PORTA", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"}, {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"}, {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    // From the last to the first: every later setting is blank too, so the
    // message shows which one is checked first.
    for (auto it = std::rbegin(casos); it != std::rend(casos); ++it) {
        const auto& caso = *it;
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET %1 = ' ' WHERE CODIGO_EMPRESA = 1")
                    .arg(QLatin1String(caso.coluna)));
        try {
            nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
            ADD_FAILURE() << caso.coluna;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
        }
    }
}

TEST_F(NFCeTest, SetarParametros_CompanyWithoutRowChangesNothing) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    nfce->setarParametrosEDocNFCe(7, tcDBE, oeThreadEnvio, 0);
    EXPECT_EQ(janela->conexaoManager.ServerURL(), service.baseUrl());
    EXPECT_EQ(nfce->origemEnvio(), oePDV);
}

TEST_F(NFCeTest, SetarParametros_PdvZeroTakesTheCompanysFirstPdvRow) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 0);
    EXPECT_EQ(nfce->Q_Parametros_NFCe_DBE().fieldByName("NFCE_IMPRESSORA").asString(),
              QStringLiteral("Caixa1"));
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 12);
    EXPECT_EQ(nfce->Q_Parametros_NFCe_DBE().fieldByName("NFCE_IMPRESSORA").asString(),
              QStringLiteral("Caixa2"));
    // Defaults of a PDV without its own contingency settings.
    EXPECT_EQ(nfce->Q_Parametros_NFCe_DBE().fieldByName("TIPO_EMISSAO_CONTINGENCIA").asInteger(), 9);
    EXPECT_EQ(nfce->Q_Parametros_NFCe_DBE().fieldByName("CONTINGENCIA_MOTIVO").asString(),
              QStringLiteral("Contingência OFFLINE configurada automaticamente pelo sistema"));
}

TEST_F(NFCeTest, SetarParametros_LibraryConnectionReadsTheManagerParameters) {
    insereParametrosManager(3, service.port());
    nfce->setarParametrosEDocNFCe(3, tcBDE, oeGerenciadoreDOC, 0);
    EXPECT_EQ(janela->conexaoManager.ServerURL(), service.baseUrl());
    EXPECT_EQ(nfce->tipoConexao(), tcBDE);
}

TEST_F(NFCeTest, MotivosContingencia_BlankPiecesLeftOutAndNoneSelected) {
    EXPECT_EQ(motivosContingenciaNFCe(QStringLiteral(" Sem internet ;  ; Sefaz fora do ar")),
              (QStringList{QStringLiteral("Sem internet"), QStringLiteral("Sefaz fora do ar")}));
    EXPECT_TRUE(motivosContingenciaNFCe(QString()).isEmpty());
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    QComboBox combo;
    nfce->CarregarMotivosContingenciaNFCe(combo);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Queda de energia"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

// --- Status and modes -------------------------------------------------------------------------

TEST(StatusNFCe, ReadsEnvironmentModeAndBothServices) {
    const QString resposta = QStringLiteral("AMBIENTE=Homologacao|\r\nMODOATUAL=FS;\r\nNORMAL=\r\nSCAN=0000Inativo\r\n"
                                            "NORMAL=0000Em operação|\r\n[Estatística]\r\nEnviadas=3");
    const TStatusNFCe s = ValidarStatusNFCe(resposta);
    EXPECT_EQ(s.Ambiente, QStringLiteral("Homologacao"));
    EXPECT_EQ(s.Modo, 1);
    EXPECT_EQ(s.SitScan, QStringLiteral("Inativo"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("Em operação"));
}

TEST(StatusNFCe, ModeTextsOfCouponsAndInvoices) {
    const struct {
        const char* modo;
        int nfce;
        int nfe;
    } casos[] = {{"Normal", 0, 0}, {"FSDA", 1, 1}, {"FS", 1, 1}, {"DPEC", 2, 2}, {"SCAN", 3, 3},
                 {"SVCAN", 7, 4},  {"EPEC", 7, 4}, {"SVCRS", 7, 5}, {"Outro", 7, 7}};
    for (const auto& c : casos) {
        TStatusNFCe anterior;
        anterior.Modo = 7;
        const QString nfce = QStringLiteral("AMBIENTE=P MODOATUAL=%1 NORMAL=x").arg(QLatin1String(c.modo));
        const QString nfe = QStringLiteral("AMBIENTE=P MODOATUAL=%1 SCAN=x NORMAL=y").arg(QLatin1String(c.modo));
        EXPECT_EQ(ValidarStatusNFCe(nfce, anterior).Modo, c.nfce) << c.modo;
        EXPECT_EQ(ValidarStatusNFeParametros(nfe, anterior).Modo, c.nfe) << c.modo;
    }
}

TEST_F(NFCeTest, ConsultarStatus_LogsTheReplyAndReadsIt) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oeGerenciadoreDOC, 11);
    service.on(QStringLiteral("nfce"), QStringLiteral("status"), [](const FakeManagerService::Call&) {
        return QStringLiteral("AMBIENTE=Producao MODOATUAL=Normal NORMAL=x SCAN=0000Off NORMAL=0000On [Estatística]");
    });
    TStatusNFCe status;
    status.Modo = 3;
    nfce->ConsultarStatusNFCe(pane, status);
    EXPECT_EQ(status.Ambiente, QStringLiteral("Producao"));
    EXPECT_EQ(status.Modo, 0);
    ASSERT_EQ(pane->lines().size(), 2);
    EXPECT_EQ(pane->lines()[0], QStringLiteral("   Consultando Status do Serviço..."));
    EXPECT_TRUE(pane->lines()[1].startsWith(QStringLiteral("      AMBIENTE=Producao")));
}

TEST_F(NFCeTest, ManagerAtivo_FalseOnAnExceptionReply) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    service.replyException(QStringLiteral("nfce"), QStringLiteral("modo"), QStringLiteral("EspdManNFCeStandByException"),
                           QStringLiteral("Manager parado"));
    EXPECT_FALSE(nfce->verificarManagerAtivoNFCe());
}

TEST(ModoManagerNFCe, EmissionCodesToManagerModes) {
    const std::pair<const char*, const char*> casos[] = {{"1", "1"}, {"5", "FSDA"}, {"9", "10"}, {"7", ""}, {"", ""}};
    for (const auto& [codigo, modo] : casos)
        EXPECT_EQ(modoManagerNFCe(QLatin1String(codigo)), QLatin1String(modo)) << codigo;
}

TEST_F(NFCeTest, SetarModo_SendsTheModeAndReportsARefusal) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    QString respostaModo = QStringLiteral("OK");
    service.on(QStringLiteral("nfce"), QStringLiteral("modo"), [&](const FakeManagerService::Call&) {
        return respostaModo;
    });
    EXPECT_TRUE(nfce->SetarModoManagerNFCe(QStringLiteral("5")));
    EXPECT_EQ(service.calls().last().param(QStringLiteral("modo")), QStringLiteral("FSDA"));
    EXPECT_TRUE(nfce->SetarModoManagerNFCe(QStringLiteral("7")));
    EXPECT_TRUE(service.calls().last().hasParam(QStringLiteral("modo")));
    EXPECT_EQ(service.calls().last().param(QStringLiteral("modo")), QString());

    // A refused switch is reported, not taken for done.
    respostaModo = service.exception(QStringLiteral("EspdManNFCeException"), QStringLiteral("Modo inválido"));
    dialogs.expectMatch(QStringLiteral("^Problemas ao alterar Modo!\\r\\n.*Modo inválido"));
    EXPECT_FALSE(nfce->SetarModoManagerNFCe(QStringLiteral("9")));
    dialogs.verify();
}

TEST_F(NFCeTest, AlterarModoNFe_NamesTheModeInTheConfirmation) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oePDV, 11);
    service.on(QStringLiteral("nfe"), QStringLiteral("modo"), [](const FakeManagerService::Call&) {
        return QStringLiteral("OK");
    });
    EXPECT_FALSE(nfce->AlterarModoNFeParametros(QString()));
    EXPECT_TRUE(service.calls().isEmpty());
    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\r\n"));
    EXPECT_TRUE(nfce->AlterarModoNFeParametros(QStringLiteral("FS-DA")));
    EXPECT_EQ(service.calls().last().param(QStringLiteral("Modo")), QStringLiteral("FSDA"));
    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_TRUE(nfce->AlterarModoNFeParametros(QStringLiteral("Normal")));
    dialogs.verify();
}

// --- Emission type of the PDVs ------------------------------------------------------------------

TEST_F(NFCeTest, AtualizarTipoEmissao_ActivePdvsOfTheCompanyWithTheMotiveAsTyped) {
    const QString motivo = QStringLiteral("Queda d'água na Sefaz'; DROP TABLE X --");
    nfce->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcDBE, QDateTime(QDate(2026, 12, 1), QTime(8, 5, 30)), motivo, 1);
    const auto linhas = db.rows(QStringLiteral("SELECT SEQUENCIAL_PDV, TIPO_EMISSAO, CONTINGENCIA_DATA, CONTINGENCIA_MOTIVO"
                                               "  FROM ZELTA_PDV.PDV ORDER BY SEQUENCIAL_PDV"));
    ASSERT_EQ(linhas.size(), 4);
    for (int i : {0, 1}) {
        EXPECT_EQ(linhas[i][1].toString(), QStringLiteral("9"));
        EXPECT_EQ(linhas[i][2].toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(8, 5, 30)));
        EXPECT_EQ(linhas[i][3].toString(), motivo);
    }
    EXPECT_EQ(linhas[2][1].toString(), QStringLiteral("1"));   // inactive
    EXPECT_EQ(linhas[3][1].toString(), QStringLiteral("1"));   // another company

    nfce->AtualizarTipoEmissaoPDVs(QStringLiteral("1"), tcDBE, QDateTime(), QString(), 1);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT CONTINGENCIA_DATA FROM ZELTA_PDV.PDV WHERE SEQUENCIAL_PDV = 11")).isNull());
}

TEST_F(NFCeTest, InserirLog_OneRowPerOnlinePdvNamingWhoChanged) {
    const QString motivo = QStringLiteral("Sefaz fora do ar, 'instável'");
    nfce->InserirLogTipoEmissao(motivo, QStringLiteral("CAIXA"), tcDBE, QStringLiteral("OFFLINE"), 1, 55,
                                QStringLiteral("9"), 11);
    const auto linhas = db.rows(QStringLiteral("SELECT SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO,"
                                               "       CONTINGENCIA_FORMA, ID_PDV_LOG_TIPO_EMISSAO, DATA"
                                               "  FROM ZELTA_PDV.PDV_LOG_TIPO_EMISSAO ORDER BY SEQUENCIAL_PDV"));
    ASSERT_EQ(linhas.size(), 2);   // the inactive PDV and the other company's are left out
    EXPECT_EQ(linhas[0][0].toInt(), 11);
    EXPECT_EQ(linhas[0][1].toString(), motivo);
    EXPECT_EQ(linhas[1][0].toInt(), 12);
    EXPECT_EQ(linhas[1][1].toString(), QStringLiteral("Tipo Emissão Alterado pelo PDV:  11 Motivo: ") + motivo);
    for (const auto& l : linhas) {
        EXPECT_EQ(l[2].toString(), QStringLiteral("9"));
        EXPECT_EQ(l[3].toString(), QStringLiteral("CAIXA"));
        EXPECT_EQ(l[4].toInt(), 55);
        EXPECT_EQ(l[5].toString(), QStringLiteral("OFFLINE"));
        EXPECT_FALSE(l[7].isNull());
    }
    EXPECT_NE(linhas[0][6], linhas[1][6]);
    // A long motive is cut for the other PDVs only.
    nfce->InserirLogTipoEmissao(QString(250, u'x'), QStringLiteral("CAIXA"), tcDBE, QString(), 1, 55,
                                QStringLiteral("9"), 11);
    EXPECT_EQ(db.value(QStringLiteral("SELECT MAX(LENGTH(MOTIVO)) FROM ZELTA_PDV.PDV_LOG_TIPO_EMISSAO"
                                      " WHERE SEQUENCIAL_PDV = 12")).toInt(), 256);
}

// --- The coupon log -----------------------------------------------------------------------------

TEST_F(NFCeTest, RegistrarLog_OriginsAndGravar) {
    const struct {
        TOrigemEnvio_Log origem;
        const char* ocorrencia;
        bool comPainel;
        bool gravaVenda;    // LOG_OPERACAO_VENDA written
        bool gravaEnvio;    // LOG_OPERACAO_ENVIO written
        bool linhaNoPainel;
    } casos[] = {
        {oeGerenciadoreDOC, "Enviando...", true, false, false, true},
        {oeGerenciadoreDOC, "Gravar", true, true, false, false},
        {oePDV, "Enviando...", true, true, false, true},
        {oeThreadEnvio, "Enviando...", false, false, true, false},
        {oePDV, "Gravar", false, false, true, false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = NULL, LOG_OPERACAO_ENVIO = NULL"));
        nfce->setarParametrosEDocNFCe(1, tcDBE, c.origem, 11);
        pane->clear();
        pane->addLine(QStringLiteral("linha anterior"));
        nfce->RegistrarLogNFCe(QLatin1String(c.ocorrencia), c.comPainel ? pane : nullptr, kCupomNFCe);
        const auto linha = db.rows(QStringLiteral("SELECT LOG_OPERACAO_VENDA, LOG_OPERACAO_ENVIO FROM ZELTA_PDV.CUPOM"
                                                  " WHERE ID_CUPOM = :ID"),
                                   params({{QStringLiteral("ID"), kCupomNFCe}}))
                               .value(0);
        EXPECT_EQ(!linha.value(0).isNull(), c.gravaVenda) << c.origem << c.ocorrencia;
        EXPECT_EQ(!linha.value(1).isNull(), c.gravaEnvio) << c.origem << c.ocorrencia;
        if (c.gravaEnvio) {
            EXPECT_EQ(linha.value(1).toString(), QLatin1String(c.ocorrencia));
        }
        if (c.gravaVenda) {
            QTextDocument d;
            d.setHtml(linha.value(0).toString());
            EXPECT_TRUE(d.toPlainText().contains(QStringLiteral("linha anterior")));
        }
        EXPECT_EQ(pane->lines().size(), c.linhaNoPainel ? 2 : 1) << c.origem << c.ocorrencia;
    }
}

TEST_F(NFCeTest, RegistrarLog_GravarAppendsThePaneToTheStoredLog) {
    nfce->setarParametrosEDocNFCe(1, tcDBE, oeGerenciadoreDOC, 11);
    pane->addLine(QStringLiteral("primeiro envio"));
    nfce->RegistrarLogNFCe(QStringLiteral("Gravar"), pane, kCupomNFCe);
    pane->clear();
    nfce->corLog(Qt::red, true);
    nfce->RegistrarLogNFCe(QStringLiteral("Rejeição 539"), pane, kCupomNFCe);
    nfce->corLogPadrao();
    EXPECT_EQ(pane->lineColor(0), QColor(Qt::red));
    nfce->RegistrarLogNFCe(QStringLiteral("Gravar"), pane, kCupomNFCe);
    QTextDocument d;
    d.setHtml(db.value(QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001")).toString());
    EXPECT_EQ(d.toPlainText().trimmed(), QStringLiteral("primeiro envio\n   Rejeição 539"));

    // Coupon 0: nothing stored, nothing added to the pane.
    nfce->RegistrarLogNFCe(QStringLiteral("Gravar"), pane, 0);
    EXPECT_EQ(pane->lines().size(), 1);
}

// --- Situation setters --------------------------------------------------------------------------

TEST_F(NFCeTest, Setters_CommitAloneAndJoinTheCallersTransaction) {
    const std::pair<void (TEDocNFCe::*)(double), const char*> casos[] = {
        {&TEDocNFCe::MarcarNFCeProcessamento, "P"}, {&TEDocNFCe::MarcarNFCeDigitacao, "D"},
        {&TEDocNFCe::MarcarNFCeDenegada, "G"},      {&TEDocNFCe::MarcarNFCeNaoTransmitida, "B"}};
    db::Database& banco = *db::Database::find(DataBaseName());
    for (const auto& [setter, letra] : casos) {
        ((*nfce).*setter)(kCupomNFCe);
        EXPECT_FALSE(banco.inTransaction());
        EXPECT_EQ(situacao(kCupomNFCe), QLatin1String(letra));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9001"));
        // Inside the caller's transaction the change is the caller's to keep or undo.
        banco.startTransaction();
        ((*nfce).*setter)(kCupomNFCe);
        EXPECT_TRUE(banco.inTransaction());
        banco.rollback();
        EXPECT_EQ(situacao(kCupomNFCe), QStringLiteral("P"));
    }
}

TEST_F(NFCeTest, MarcarAutorizada_ProtocolDateAndKey) {
    TRetornoManager r;
    r.id_documento = kCupomNFCe;
    r.protocolo = QStringLiteral("135260000012345");
    r.chaveAcesso = QStringLiteral("35261211222333000181650010000012341000012341");
    r.dataAutorizacao = QStringLiteral("17/12/2026 10:11:12");
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9001"));
    nfce->MarcarNFCeAutorizada(r);
    const auto l = db.rows(QStringLiteral("SELECT SITUACAO, NUMERO_PROTOCOLO, DATA_AUTORIZACAO, CHAVE_ACESSO"
                                          "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001")).value(0);
    EXPECT_EQ(l[0].toString(), QStringLiteral("A"));
    EXPECT_EQ(l[1].toString(), r.protocolo);
    EXPECT_EQ(l[2].toDateTime(), QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12)));
    EXPECT_EQ(l[3].toString(), r.chaveAcesso);
}

TEST_F(NFCeTest, MarcarCancelada_StaysInTheCallersTransactionAndReopensStoreCredit) {
    db::Database& banco = *db::Database::find(DataBaseName());
    banco.startTransaction();
    nfce->MarcarNFCeCancelada(QStringLiteral("17/12/2026 15:30:00"), QStringLiteral("Cliente desistiu"),
                              QStringLiteral("CAIXA"), kCupomNFCe);
    EXPECT_EQ(situacao(kCupomNFCe), QStringLiteral("C"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_PDV.CUPOM_RECEBIMENTO"
                                      " WHERE ID_CUPOM = 9001 AND RECEBIMENTO_ENVIADO = 0")).toInt(), 1);
    banco.rollback();
    EXPECT_EQ(situacao(kCupomNFCe), QStringLiteral("A"));
}

TEST_F(NFCeTest, CaixaFechado_ClosingAtOrAfterTheCouponsCreation) {
    const struct {
        int diasDepois;   // closing date relative to the coupon's creation
        bool fechado;
    } casos[] = {{-1, false}, {0, true}, {2, true}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.FECHAMENTO"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO)"
                               " SELECT 1, SEQUENCIAL_PDV, CRIACAO_DATA + :D FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001"),
                params({{QStringLiteral("D"), c.diasDepois}}));
        EXPECT_EQ(nfce->CaixaFechadoNFCe(kCupomNFCe), c.fechado) << c.diasDepois;
    }
}

// --- Lot numbers and the stored TX2 ---------------------------------------------------------------

TEST_F(NFCeTest, NumeroLote_EachSendTakesANewNumberOfItsKind) {
    const double nfce1 = nfce->GerarNFCeNumeroLote(teNFCE);
    const double nfce2 = nfce->GerarNFCeNumeroLote(teNFCE);
    const double nfe1 = nfce->GerarNFCeNumeroLote(TeNFE);
    const double nfe2 = nfce->GerarNFCeNumeroLote(TeCFE);
    EXPECT_GT(nfce2, nfce1);
    EXPECT_GT(nfe2, nfe1);
    // The NF-e sequence is its own: drawing from it leaves the NFC-e one alone.
    EXPECT_EQ(nfce->GerarNFCeNumeroLote(teNFCE), nfce2 + 1);
}

TEST_F(NFCeTest, GravarTX2_StoresTheLinesOnTheCoupon) {
    TNFCe cupom;
    cupom.id_NFCe = kCupomNFCe;
    cupom.NFCe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("xNome_C03=Açougue Pantanal"),
                             QStringLiteral("SALVAR")};
    nfce->GravarTX2Cupom(cupom);
    EXPECT_EQ(db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001")).toString(),
              QStringLiteral("INCLUIR\r\nxNome_C03=Açougue Pantanal\r\nSALVAR"));
}

} // namespace
} // namespace zelta::test
