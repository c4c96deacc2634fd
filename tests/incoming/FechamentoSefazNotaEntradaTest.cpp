// "Fechar Nota" asks the tax authority first: only an authorised key closes,
// a cancelled or denied one is refused and its distributed document marked,
// any other reply is refused with its own text; an authorised NF-e the
// company received through the distribution is confirmed (the first time with
// the state's time zone, later without), and a confirmation the authority
// refuses keeps the note open. The closing is one transaction: a refusal
// after the return batches were stamped leaves them as they were.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/FechamentoNotaEntrada.h"
#include "platform/core/Exception.h"
#include "server/autoridade/AutoridadeDemo.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QTemporaryDir>
#include <QScopeGuard>


namespace zelta::test {
namespace {

using netdoubles::ComponentesEntradaDouble;

constexpr int kNota = 110001;

class FechamentoSefazNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // The server finds no divergence of its own: a clean note closes.
        validacaoMantemDivergencias();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
        chave = texto(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                          .arg(kNota));
        ASSERT_EQ(chave.size(), 44);
        cnpjEmpresa =
            texto(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10"));
    }
    QString texto(const QString& sql) { return db.value(sql).toString(); }
    QString situacao() {
        return texto(
            QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
    }
    void reabreNaBase() {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                    .arg(kNota));
    }
    // The company received the note through the tax authority's distribution.
    void distribuida() {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                               "NNF, SITUACAO_NFE) VALUES (91001, 10, '%1', 48215, 'AUTORIZADA')")
                    .arg(chave));
    }
    // "Fechar Nota" on the note; `recusa` empty: it closes.
    void fecha(const QString& recusa) {
        altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Fechar Nota"));
            if (recusa.isEmpty()) {
                d.b_conferir_notaClick(d.b_conferir_nota);
                EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("I"));
            } else {
                dialogs.expect(recusa).type(ui::mtError);
                EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
                EXPECT_EQ(d.Tipo_Operacao, QStringLiteral("N"));
            }
            dialogs.verify();
        });
    }
    QString recusaSituacao(const QString& situacao) const {
        return QStringLiteral("Nota de Entrada 48215, Chave de Acesso ") + chave +
               QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") + situacao +
               QStringLiteral("!");
    }
    QString chave, cnpjEmpresa;
    ComponentesEntradaDouble sefaz;
};

// "Baixar Divergências" closes the note as stored: refused while the header
// holds typed values (the write-off would store them unchecked), and, as the
// closing, when the authority says the key is cancelled.
TEST_F(FechamentoSefazNotaEntrada, TheWriteOffOfWarningsIsAClosingOfTheNoteAsStored) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'V' WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                           "SEQUENCIAL_NOTA_ENTRADA, TIPO, DESCRICAO, SITUACAO) VALUES (881, %1, 'A', 'Preço acima do "
                           "pedido', 'P')")
                .arg(kNota));
    const QString total = texto(
        QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("VALOR_TOTAL").setAsFloat(9999);
        dialogs.expectMatch(QStringLiteral("^A nota tem alterações não gravadas \\(.*VALOR_TOTAL.*\\)\\. Grave a nota"))
            .type(ui::mtWarning);
        d.b_baixarClick(d.b_baixar);
        dialogs.verify();
        EXPECT_TRUE(sefaz.chamadas.isEmpty());
        n.fieldByName("VALOR_TOTAL").setValue(n.fieldByName("VALOR_TOTAL").oldValue());
        // As stored, but the authority says the key is cancelled.
        sefaz.situacoes[chave] = netdoubles::retornoSituacaoNFeCancelada(chave);
        dialogs.expect(recusaSituacao(QStringLiteral("CANCELADA"))).type(ui::mtWarning);
        d.b_baixarClick(d.b_baixar);
        dialogs.verify();
        ASSERT_FALSE(sefaz.chamadas.isEmpty());
        EXPECT_EQ(sefaz.chamadas.first(), QStringLiteral("ConsultarNF %1 CNPJ=%2 UF=MS").arg(chave, chave.mid(6, 14)));
    });
    EXPECT_EQ(situacao(), QStringLiteral("V"));
    EXPECT_EQ(texto(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                        .arg(kNota)),
              total);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT DATA_BAIXA_DIVERGENCIA FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                        "SEQUENCIAL_NOTA_ENTRADA = %1")
                             .arg(kNota))
                    .isNull());
}

TEST_F(FechamentoSefazNotaEntrada, OnlyAnAuthorisedKeyCloses) {
    distribuida();
    const struct {
        const char* caso;
        std::function<QString(const QString&)> resposta;
        const char* situacao; // empty: the note closes
        const char* marcaDistribuida;
    } casos[] = {
        {"authorised", [](const QString& c) { return netdoubles::retornoSituacaoNFe(QStringLiteral("100"), c); }, "",
         "AUTORIZADA"},
        {"authorised out of time", [](const QString& c) { return netdoubles::retornoSituacaoNFe(QStringLiteral("150"), c); },
         "", "AUTORIZADA"},
        // The reply says 101 while the authorisation protocol inside still says 100.
        {"cancelled", [](const QString& c) { return netdoubles::retornoSituacaoNFeCancelada(c); }, "CANCELADA",
         "CANCELADA"},
        {"denied", [](const QString& c) { return netdoubles::retornoSituacaoNFe(QStringLiteral("110"), c); }, "DENEGADA",
         "CANCELADA"},
        // A rejection says nothing of the document: refused with its text, the distributed row untouched.
        {"not in the authority's base",
         [](const QString& c) { return netdoubles::retornoSituacaoNFe(QStringLiteral("217"), c); },
         "217 - Rejeicao: NF-e nao consta na base de dados da SEFAZ", "AUTORIZADA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        reabreNaBase();
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'AUTORIZADA'"));
        sefaz.chamadas.clear();
        sefaz.situacoes[chave] = c.resposta(chave);
        EXPECT_EQ(netdoubles::errosEsquema(sefaz.situacoes[chave], QStringLiteral("nfe-4.00/retConsSitNFe_v4.00.xsd")),
                  QStringList());
        fecha(*c.situacao ? recusaSituacao(QString::fromUtf8(c.situacao)) : QString());
        EXPECT_EQ(situacao(), *c.situacao ? QStringLiteral("A") : QStringLiteral("F"));
        // Asked as the issuer: the key's CNPJ and the state of its first two digits.
        ASSERT_FALSE(sefaz.chamadas.isEmpty());
        EXPECT_EQ(sefaz.chamadas.first(),
                  QStringLiteral("ConsultarNF %1 CNPJ=%2 UF=MS").arg(chave, chave.mid(6, 14)));
        EXPECT_EQ(sefaz.quantas(QStringLiteral("Manifestacao")), *c.situacao ? 0 : 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO_NFE FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 91001")),
                  QString::fromLatin1(c.marcaDistribuida));
    }
}

TEST_F(FechamentoSefazNotaEntrada, TheFirstConfirmationCarriesTheZoneAndALaterOneDoesNot) {
    distribuida();
    const QString historico = QStringLiteral(
        "SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '%1' AND EVENTO = '1' "
        "AND JUSTIFICATIVA IS NULL AND WEBSERVICE_RETORNO LIKE '%%<cStat>135</cStat>%%'")
                                  .arg(chave);
    fecha(QString());
    ASSERT_EQ(sefaz.quantas(QStringLiteral("Manifestacao")), 1);
    const QString primeira = sefaz.chamadas.last();
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("Manifestacao 1 %1 %2 [Confirmação Manifesto] ").arg(chave, cnpjEmpresa)))
        << primeira.toStdString();
    EXPECT_TRUE(primeira.endsWith(QStringLiteral(" 1 -04:00 91"))) << primeira.toStdString();
    EXPECT_EQ(conta(historico), 1);

    // Reopened and closed again: the confirmation goes once more, as a repetition.
    reabreNaBase();
    fecha(QString());
    ASSERT_EQ(sefaz.quantas(QStringLiteral("Manifestacao")), 2);
    const QString segunda = sefaz.chamadas.last();
    EXPECT_TRUE(segunda.startsWith(QStringLiteral("Manifestacao 1 %1 %2 [Confirmação] ").arg(chave, cnpjEmpresa)))
        << segunda.toStdString();
    EXPECT_TRUE(segunda.endsWith(QStringLiteral(" 1  91"))) << segunda.toStdString();
    EXPECT_EQ(conta(historico), 2);
    EXPECT_EQ(situacao(), QStringLiteral("F"));
}

TEST_F(FechamentoSefazNotaEntrada, AConfirmationTheAuthorityRefusesKeepsTheNoteOpen) {
    distribuida();
    sefaz.manifestacoes[chave] = netdoubles::retornoManifestacaoNFe(QStringLiteral("573"), chave);
    fecha(QStringLiteral("Nota de Entrada 48215, Chave de Acesso ") + chave +
          QStringLiteral(" não pode ser manifestada pelo seguinte motivo: Rejeicao: Duplicidade de evento!"));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO")), 0);
}

TEST_F(FechamentoSefazNotaEntrada, WhatIsNotAskedAndWhatIsNotConfirmed) {
    const struct {
        const char* caso;
        const char* preparo;
        const char* chamada; // the only call made; empty for none
    } casos[] = {
        {"the company does not check", "UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0", ""},
        // A paper note: its model asks for no key.
        {"no access key", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL", ""},
        {"another species", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ESPECIE = 'NF'", ""},
        // A CT-e is asked about but never confirmed, distributed or not.
        {"a CT-e", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ESPECIE = 'CTe'", "ConsultarCT"},
        // An NF-e the distribution did not bring is asked about, not confirmed.
        {"an NF-e not distributed", "DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO", "ConsultarNF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        reabreNaBase();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '%1', ESPECIE = 'NFe' "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(chave)
                    .arg(kNota));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO"));
        distribuida();
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = %1 WHERE ID_MODELO_DOCUMENTO_EFD = 55")
                    .arg(QByteArray(c.caso) == "no access key" ? 0 : 1));
        QString preparo = QString::fromUtf8(c.preparo);
        if (preparo.contains(QLatin1String("NOTA_ENTRADA SET")))
            preparo += QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota);
        db.exec(preparo);
        sefaz.chamadas.clear();
        fecha(QString());
        EXPECT_EQ(situacao(), QStringLiteral("F"));
        if (*c.chamada) {
            ASSERT_EQ(sefaz.chamadas.size(), 1) << sefaz.chamadas.join(u'\n').toStdString();
            EXPECT_TRUE(sefaz.chamadas.first().startsWith(QString::fromLatin1(c.chamada)));
        } else {
            EXPECT_EQ(sefaz.chamadas, QStringList());
        }
    }
}

TEST_F(FechamentoSefazNotaEntrada, TheCodesOfTheTaxAuthoritysReply) {
    const struct {
        const char* codigo;
        const char* situacao;
    } casos[] = {
        {"100", "AUTORIZADA"}, {"150", "AUTORIZADA"}, {"101", "CANCELADA"}, {"135", "CANCELADA"},
        {"151", "CANCELADA"},  {"653", "CANCELADA"},  {"110", "DENEGADA"},  {"301", "DENEGADA"},
        {"302", "DENEGADA"},   {"303", "DENEGADA"},   {"217", "217 - Rejeicao: NF-e nao consta"},
        {"999", "999 - Rejeicao: Erro nao catalogado"},
    };
    for (const auto& c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        const QString esperado = QString::fromLatin1(c.situacao);
        const QString texto = esperado.contains(u'-') ? esperado.mid(codigo.size() + 3) : QStringLiteral("Qualquer");
        EXPECT_EQ(detalhe_entrada::SituacaoSefazFechamento(codigo, texto), esperado) << c.codigo;
    }
}

// Closing a return stamps the end of its batches; a save the database refuses
// undoes the stamp with the rest, and the record saves again once the cause is gone.
TEST_F(FechamentoSefazNotaEntrada, ARefusedClosingLeavesTheReturnBatchesAsTheyWere) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (9811, 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SITUACAO) VALUES (9811, 10, 15587, 9811, 11201, 'I')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, "
                           "CODIGO_CLIENTE, CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) "
                           "VALUES (9811, TRUNC(SYSDATE) - 4, 9811, 11201, 10, 'P', 1, %1)")
                .arg(kNota));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, "
                           "SEQUENCIAL_PEDIDO) VALUES (98111, 9811, 9811)"));
    const QString lote =
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 98111 "
                       "AND DATA_FIM_PROCESSO IS NOT NULL AND USUARIO_FIM_PROCESSO IS NOT NULL");
    recusaAtualizacaoNota("RECUSA_FECHAMENTO", "NEW.SITUACAO = 'F'");
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // The clerk's own edit is saved before the closing begins, and stays.
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferida com o romaneio"));
        EXPECT_ANY_THROW(d.b_conferir_notaClick(d.b_conferir_nota));
        EXPECT_EQ(n.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
        EXPECT_EQ(d.EnviaWebHooks, QStringLiteral("N"));
        EXPECT_EQ(conta(lote), 0);
        // Once the cause is gone the same record closes: it is not taken for one another clerk changed.
        recusaAtualizacaoNotaFim("RECUSA_FECHAMENTO");
        d.b_conferir_notaClick(d.b_conferir_nota);
        dialogs.verify();
    });
    EXPECT_EQ(situacao(), QStringLiteral("F"));
    EXPECT_EQ(conta(lote), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                        .arg(kNota)),
              QStringLiteral("Conferida com o romaneio"));
}

// Reopening clears the reception's end marks in the reopening's own
// transaction: a save the database refuses leaves the note closed and the
// marks where they were.
TEST_F(FechamentoSefazNotaEntrada, ARefusedReopeningKeepsTheReceptionMarks) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', ORIGEM = 'M', "
                           "DATA_EMISSAO = TRUNC(SYSDATE) - 3 WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                .arg(kNota));
    abreLista().CkbFechadas->setChecked(true);
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, "
                           "NUMERO_NOTA_ENTRADA, SERIE, DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) "
                           "SELECT 98121, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, TRUNC(SYSDATE) - 3, 'OUTRO' "
                           "FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                .arg(kNota));
    const QString marcada =
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 98121 "
                       "AND DATA_FIM_PROCESSO IS NOT NULL AND USUARIO_FIM_PROCESSO = 'OUTRO'");
    recusaAtualizacaoNota("RECUSA_REABERTURA", "NEW.SITUACAO = 'A'");
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        ASSERT_EQ(d.b_conferir_nota->text(), QStringLiteral("&Reabrir Nota"));
        EXPECT_ANY_THROW(d.b_conferir_notaClick(d.b_conferir_nota));
        EXPECT_EQ(conta(marcada), 1);
        recusaAtualizacaoNotaFim("RECUSA_REABERTURA");
        d.b_conferir_notaClick(d.b_conferir_nota);
        dialogs.verify();
    });
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(conta(marcada), 0);
}

// A return whose first bulletin gives no physical return, for a reason that
// counts weight loss, is refused while the reception misses weight beyond the
// company's limit; the import closes it all the same, flagged divergent.
TEST_F(FechamentoSefazNotaEntrada, AReturnMissingWeightAtTheReceptionIsRefused) {
    carregaDemo(db, QStringLiteral("79_boletins_devolucao.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (SEQUENCIAL_MOTIVO_DEVOLUCAO, CODIGO_MOTIVO, "
                           "DESCRICAO, QUEBRA_PESO) VALUES (7911, 'QP', 'Quebra de peso no transporte', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (SEQUENCIAL_MOTIVO_DEVOLUCAO, CODIGO_MOTIVO, "
                           "DESCRICAO, QUEBRA_PESO) VALUES (7912, 'AV', 'Avaria na embalagem', 0)"));
    const struct {
        const char* caso;
        int motivo, recepcaoFisica;
        const char* limite;
        bool recusa;
    } casos[] = {
        {"weight missing beyond 0,5%", 7911, 0, "0.5", true},
        {"no limit set", 7911, 0, "0", false},
        {"another reason", 7912, 0, "0.5", false},
        {"returned physically", 7911, 1, "0.5", false},
    };
    const QString recusa = QStringLiteral(
        "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_MOTIVO_DEVOLUCAO = %1, "
                               "GERA_RECEPCAO_FISICA = %2 WHERE SEQUENCIAL_NOTA_ENTRADA = 117901")
                    .arg(c.motivo)
                    .arg(c.recepcaoFisica));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = %1 WHERE CODIGO_EMPRESA = 10")
                    .arg(QLatin1String(c.limite)));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 117901"));
        altera(117901, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            ASSERT_TRUE(d.gbBoletim->isVisibleTo(&d));
            if (c.recusa) {
                dialogs.expect(recusa).type(ui::mtError);
                EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
            } else {
                d.b_conferir_notaClick(d.b_conferir_nota);
            }
            dialogs.verify();
        });
        EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 117901")),
                  c.recusa ? QStringLiteral("A") : QStringLiteral("F"));
    }
    // The import is told, not stopped.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_MOTIVO_DEVOLUCAO = 7911, "
                           "GERA_RECEPCAO_FISICA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 117901"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0.5 WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 117901"));
    altera(117901, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        d.ImportandoXML = true;
        d.encontrouDivergencia = false;
        d.b_conferir_notaClick(d.b_conferir_nota);
        EXPECT_TRUE(d.encontrouDivergencia);
        d.ImportandoXML = false;
    });
}

// An import flag left up by anything is cleared by the list's change action:
// the clerk's closing asks the tax authority again and is refused by it.
TEST_F(FechamentoSefazNotaEntrada, TheChangeActionClearsAnImportFlagLeftUp) {
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_NE(lista.detalhe(), nullptr);
    lista.detalhe()->ImportandoXML = true;
    sefaz.situacoes[chave] = netdoubles::retornoSituacaoNFeCancelada(chave);
    fecha(recusaSituacao(QStringLiteral("CANCELADA")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    ASSERT_FALSE(sefaz.chamadas.isEmpty());
    EXPECT_EQ(sefaz.chamadas.first(), QStringLiteral("ConsultarNF %1 CNPJ=%2 UF=MS").arg(chave, chave.mid(6, 14)));
    EXPECT_FALSE(lista.detalhe()->ImportandoXML);
}

// As the demo runs it: the installed NF-e component, configured from a
// session folder, asks the stand-in authority's situation service over the
// network; the key it holds as cancelled is refused, once it holds the key as
// authorised the same note closes.
TEST_F(FechamentoSefazNotaEntrada, TheInstalledComponentAsksTheStandInAuthority) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    netdoubles::AutoridadeDemo autoridade(pasta.path(), QStringLiteral("MS"));
    ASSERT_EQ(autoridade.conheceNotasEntrada(db.connection(), {}, {kNota, 110003}), 2);
    EXPECT_EQ(autoridade.conheceNotasEntrada(db.connection(), {909090}, {}), 0) << "no such note";
    const TCriadoresComponentesEntrada antigos = RegistraComponentesEntrada(ComponentesEntradaInstalados(autoridade.pasta()));
    const auto restaura = qScopeGuard([&antigos] { RegistraComponentesEntrada(antigos); });
    const QString caminho = QStringLiteral("/ws/NFeConsultaProtocolo4");

    fecha(recusaSituacao(QStringLiteral("CANCELADA")));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    autoridade.sefaz().respostaNota(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"));
    fecha(QString());
    EXPECT_EQ(situacao(), QStringLiteral("F"));
    EXPECT_TRUE(sefaz.chamadas.isEmpty()) << "the component double was asked instead";
    EXPECT_EQ(autoridade.sefaz().pedidos(caminho), 2);
    EXPECT_EQ(autoridade.sefaz().errosEsquemaRespostas(), QStringList());
}

} // namespace
} // namespace zelta::test
