// The save rules of the incoming-invoice header, run by every post of the
// list's row, and the walk of a complement back to its origin.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "incoming/list/RegrasGravacaoNotaEntrada.h"

namespace zelta::test {
namespace {

// Drives saves through the real list window and checks three outcomes: whether the save is
// accepted, which messages appear, and what ends up in the database. A test opens the list on a
// demo note with abreNa, scripts the expected messages in dialogs, then calls grava with a lambda
// that edits the row before the save. Messages are scripted before the save that raises them, and
// verify settles them before the next step. Rows changed by SQL behind an open list are picked up
// by reopening its query. Two tests skip grava and call the rule list or the origin walk directly.
class RegrasGravacao : public NotaEntradaTest {
protected:
    void SetUp() override {
        // Tests address the demo notes by fixed sequence numbers such as 110001 and 110004, so the
        // load has to come before any list is opened.
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
    }
    // The list open on the note, with the party fields as the change button sets them.
    TF_Nota_Entrada_Novo& abreNa(int nota, bool chaveEletronica = false) {
        TF_Nota_Entrada_Novo& j = abreLista();
        // The filters have to be set before btnLocalizaClick runs the search. Closed and cancelled
        // notes are included because some tests save a note that is already closed, and the start
        // date reaches back 90 days to take in the demo notes.
        j.CkbFechadas->setChecked(true);
        j.CkbCanceladas->setChecked(true);
        j.DataInicialEd->setDate(DataHoraServidor().date().addDays(-90));
        j.btnLocalizaClick(nullptr);
        // EXPECT is used rather than ASSERT because this method returns a reference, and the fatal
        // assertions of GoogleTest compile only in functions returning void.
        EXPECT_TRUE(vaiPara(j, nota));
        // Reads DEVOLUCAO from the current row, so it must follow the move to the note; before
        // that it would set the party fields for some other row.
        j.detalhe()->HabilitaFornecedorOuCliente(int(j.Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
        // The key rules depend on whether this edit is enabled: enabled, the key is required and
        // compared with the note; disabled, a save clears the stored key. Tests about other rules
        // leave it off.
        j.detalhe()->edtChaveAcesso->setEnabled(chaveEletronica);
        return j;
    }
};

// Both ends of the range belong to it: 920 and 969 are saved, while their outer neighbours 919 and
// 970 are refused.
TEST_F(RegrasGravacao, RuralProducerSeriesMustLieBetween920And969) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    j.detalhe()->vNFE_Produtor_Rural = 1;
    const QString mensagem = QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                                            "verifique configuração nos Parametros Comerciais, aba Faturamento!");
    for (const auto& [serie, aceita] : {std::pair{QStringLiteral("919"), false}, std::pair{QStringLiteral("920"), true},
                                        std::pair{QStringLiteral("969"), true}, std::pair{QStringLiteral("970"), false}}) {
        // Only the refused series script a message, and verify runs inside the loop, so a message
        // missing for 919 cannot be made up for by the one for 970.
        if (!aceita) dialogs.expect(mensagem).type(ui::mtError);
        EXPECT_EQ(grava(j, [&](db::Query& q) { q.fieldByName("SERIE").setAsString(serie); }), aceita)
            << serie.toStdString();
        dialogs.verify();
    }
}

// Two rules broken at once: the clerk sees only the first one's message, and
// the model is not asked for.
TEST_F(RegrasGravacao, OnlyTheFirstBrokenRuleSpeaks) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    j.detalhe()->vNFE_Produtor_Rural = 1;
    dialogs.expect(
        QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                       "configuração nos Parametros Comerciais, aba Faturamento!"));
    // Series 970 is one past the upper limit and the cleared model breaks a second rule, yet a
    // single message is scripted. This pins the order of the rules: the series is judged before
    // the model.
    EXPECT_FALSE(grava(j, [](db::Query& q) {
        q.fieldByName("SERIE").setAsString(QStringLiteral("970"));
        q.fieldByName("CODIGO_MODELO_DOCUMENTO").clear();
    }));
    dialogs.verify();
}

// A family's own check runs right after the shared one it names, and nothing
// runs after the first refusal.
TEST_F(RegrasGravacao, OwnChecksRunInTheirPlaceAndTheFirstRefusalEndsTheList) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    // The row is put in edit and given a negative total without being posted, because this test
    // calls the rule list itself instead of going through grava.
    j.Q_Nota_Entrada.edit();
    j.Q_Nota_Entrada.fieldByName("VALOR_TOTAL")
        .setAsDecimal(core::Decimal::parse(QStringLiteral("-0.37")));
    QStringList rodadas;
    // The context takes the note's own query, so the rules see the unposted total of -0.37. The
    // entry flow is handed over separately from the window.
    notaentrada::ContextoGravacao c(j.Q_Nota_Entrada, j.Q_ConfigZelta);
    c.fluxoEntrada = j.vFluxoEntrada;
    // Builds a check that notes its name in rodadas and returns nullopt, which means no objection,
    // so it never ends the list itself. The name is kept as a bare pointer, which holds because
    // the callers pass string literals.
    auto propria = [&rodadas](const char* nome) {
        return Verificacao{nome, [&rodadas, nome]() -> ResultadoVerificacao {
                               rodadas << QString::fromLatin1(nome);
                               return std::nullopt;
                           }};
    };
    // Each pair names a shared check and the own check to run after it. The pairs are deliberately
    // not in running order: municipiosDoFrete is listed first but its own check is never reached,
    // so the position comes from the shared list and not from this one.
    c.proprias = {{"municipiosDoFrete", propria("depoisDoFrete")},
                  {"importadaPelaApi", propria("depoisDaApi")},
                  {"numeroProprio", propria("depoisDoNumero")}};
    const std::optional<RecusaEncontrada> achada = notaentrada::PrimeiraRecusaGravacao(c);
    // Must be fatal, since the lines below dereference the optional.
    ASSERT_TRUE(achada.has_value());
    EXPECT_STREQ(achada->verificacao, "totalNaoNegativo");
    EXPECT_EQ(achada->recusa.tipo, ui::mtWarning);
    // The checks hooked to importadaPelaApi and numeroProprio ran in that order, then
    // totalNaoNegativo refused, so "depoisDoFrete" is absent. Moving a shared check across
    // totalNaoNegativo would change this list.
    EXPECT_EQ(rodadas, (QStringList{QStringLiteral("depoisDaApi"), QStringLiteral("depoisDoNumero")}));
    // Drops the edit so that the negative total is never posted.
    j.Q_Nota_Entrada.cancel();
}

TEST_F(RegrasGravacao, PartyRequiredUnlessAnImportedNoteIsBeingSaved) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    dialogs.expect(QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"));
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("CODIGO_FORNECEDOR").clear(); }));
    dialogs.verify();
    // The import passes this rule, but a purchase still needs an active supplier.
    vGravandoNotaImportada = true;
    dialogs.expect(QStringLiteral("Fornecedor inexistente ou inativo!")).type(ui::mtError);
    // The edit is the same as in the first save and only the import flag differs. The changed
    // message therefore shows that the first rule let the note pass and a later one stopped it.
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("CODIGO_FORNECEDOR").clear(); }));
    dialogs.verify();
}

TEST_F(RegrasGravacao, SameNoteWithTheSpeciesInAnotherCaseAsksFirst) {
    // Plants a second note with the supplier, number and series of 110001 and the species in
    // capitals, so the two differ only in the case of that field.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE) "
                           "VALUES (110099, 10, 11101, 1101, 48215, '1', 'NFE', 'M', 'C', 1)"));
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    const QString pergunta = QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                            "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente "
                                            "gravar essa Nota Fiscal?");
    dialogs.expect(pergunta, ui::mrNo).buttons(ui::mbYesNo);
    // The edited field has nothing to do with the rule. It only gives the save something to post,
    // and shows that the duplicate check looks at the whole note and not just at changed fields.
    // Answering No leaves the note unsaved, Yes lets it through.
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    dialogs.verify();
    dialogs.expect(pergunta, ui::mrYes);
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("y")); }));
    dialogs.verify();
    // The same species to the letter is the same paper stored twice: refused, not asked.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ESPECIE = (SELECT ESPECIE FROM ZELTA_MAT.NOTA_ENTRADA "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001) WHERE SEQUENCIAL_NOTA_ENTRADA = 110099"));
    dialogs
        .expect(QStringLiteral("Já existe uma Nota Fiscal lançada para este Fornecedor com o mesmo Número, Série e "
                               "Espécie! Por favor, verifique."))
        .type(ui::mtError);
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("z")); }));
    dialogs.verify();
    // Another number is another note: no question.
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("NOTA_ENTRADA").setAsInteger(48216); }));
    // Counts the question over the whole test: once answered No and once Yes. Neither the exact
    // duplicate nor the save under number 48216 may have asked it again.
    EXPECT_TRUE(dialogs.shownTexts().count(pergunta) == 2);
}

TEST_F(RegrasGravacao, InactiveSupplierOrCarrierIsRefused) {
    TF_Nota_Entrada_Novo& j = abreNa(110004);
    // The entity is switched off after the list was opened, so the refusal has to come from its
    // state at the time of the save and not from what was true at opening.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 11304"));
    dialogs.expect(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    dialogs.verify();
}

TEST_F(RegrasGravacao, FreightModelsNeedTheirTownsUnlessAlreadyClosed) {
    TF_Nota_Entrada_Novo& j = abreNa(110004);
    // Already closed: the towns may be cleared.
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("ORIGEM_FRETE").clear(); }));
    // Reopens the note in the database only, so the query is closed and opened again to see it.
    // Reopening may lose the current row, hence the second vaiPara; without it the edits below
    // could land on another note.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    j.Q_Nota_Entrada.close();
    j.Q_Nota_Entrada.open();
    ASSERT_TRUE(vaiPara(j, 110004));
    dialogs.expect(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Origem. Por favor, verifique!"));
    // The origin town is still empty from the accepted save above, so touching only the remarks is
    // enough to be refused.
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    dialogs.expect(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                                  "Destino. Por favor, verifique!"));
    // Fills the origin and clears the destination, so the first town rule passes and the second
    // one speaks. Origin is checked before destination.
    EXPECT_FALSE(grava(j, [](db::Query& q) {
        q.fieldByName("ORIGEM_FRETE").setAsInteger(5002704);
        q.fieldByName("DESTINO_FRETE").clear();
    }));
    dialogs.verify();
}

TEST_F(RegrasGravacao, ElectronicModelNeedsAKeyThatMatchesTheNote) {
    TF_Nota_Entrada_Novo& j = abreNa(110001, true);
    dialogs.expect(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!")).type(ui::mtWarning);
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("CHAVE_ACESSO_NFE").clear(); }));
    dialogs.verify();
    // A refusal over the key also leaves this flag set on the window, besides showing the message.
    EXPECT_TRUE(j.encontrouDivergencia);
    dialogs.expect(QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"));
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("SERIE").setAsString(QStringLiteral("A")); }));
    dialogs.verify();
    // The demo's key matches its note.
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("ok")); }));
    // A key of another issuer (neither the supplier nor the company) is refused, the window open or not (a note
    // generated from XML is refused the same way).
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CGC = '02.467.183/0001-85' WHERE CODIGO_FORNECEDOR = 11101"));
    j.Q_Nota_Entrada.close();
    j.Q_Nota_Entrada.open();
    ASSERT_TRUE(vaiPara(j, 110001));
    // The pattern uses [\s\S]* because the dot does not match line breaks by default, and the
    // message may run over several lines between its heading and the tax number complaint.
    dialogs.expectMatch(QStringLiteral("^Divergencia entre Chave de Acesso[\\s\\S]*CNPJ/CPF inválido")).type(ui::mtWarning);
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("z")); }));
    dialogs.verify();
    // Not an electronic model: the key is cleared.
    j.detalhe()->edtChaveAcesso->setEnabled(false);
    // The supplier still does not match the key, but with the edit disabled that no longer
    // matters: the save passes and the stored key becomes null.
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).isNull());
}

TEST_F(RegrasGravacao, CategoryMustBeActiveAndOpenToTheUser) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    // Turns on the per-user restriction of the category. From here the save needs a row in
    // CATEGORIA_ENTRADA_USUARIO for this category and user.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    dialogs.expect(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    dialogs.verify();
    // USER is the name of the connected database session, so the permission is granted to whoever
    // runs the test rather than to a fixed name.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) "
                           "SELECT 1101, USER FROM DUAL"));
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
}

// A stamp number is looked up among the supplier's stamps, or those of the
// supplier sharing its entity with the note's customer; the earliest validity wins.
TEST_F(RegrasGravacao, StampOfCountry5860IsTheEarliestRegisteredForTheParty) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, SITUACAO) "
                           "VALUES (11199, 'Casa de Carnes Bonito Ltda', 11311, 'A')"));
    // Stamps 1 and 2 share the number 001-002 for the same supplier, and the one that expires
    // first is inserted second, so picking by insertion order would give the wrong one. Stamps 3
    // and 4 belong to other suppliers.
    for (const char* linha : {"1, 11101, '001-002', DATE '2027-06-30'", "2, 11101, '001-002', DATE '2027-01-31'",
                              "3, 11199, '777', DATE '2027-03-31'", "4, 11102, '888', DATE '2027-02-28'"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, "
                               "DATA_VALIDADE) VALUES (%1)")
                    .arg(QLatin1String(linha)));
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    auto selo = [&] {
        return db.value(QStringLiteral("SELECT ID_CONTROLE_TIMBRADO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    };
    struct Caso {
        const char* numero;
        QVariant cliente;
        int esperado; // 0: refused
    };
    // 001-002 resolves to stamp 2, valid to 2027-01-31 rather than 2027-06-30. 777 belongs to
    // supplier 11199 and is found only when customer 11201 is on the note, so the same number is
    // refused without a customer. 888 is of supplier 11102, unrelated to this note.
    for (const Caso& c : {Caso{"001-002", QVariant(), 2}, Caso{"777", 11201, 3}, Caso{"888", QVariant(), 0},
                          Caso{"777", QVariant(), 0}}) {
        if (!c.esperado) dialogs.expect(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"))
                             .type(ui::mtError);
        // Read before the save, so that a refused case can be compared with the stamp left by the
        // accepted cases before it.
        const QVariant antes = selo();
        EXPECT_EQ(grava(j,
                        [&](db::Query& q) {
                            q.fieldByName("NUMERO_TIMBRADO").setAsString(QString::fromLatin1(c.numero));
                            q.fieldByName("CODIGO_CLIENTE").setValue(c.cliente);
                        }),
                  c.esperado != 0)
            << c.numero;
        dialogs.verify();
        if (c.esperado) {
            EXPECT_EQ(selo().toInt(), c.esperado) << c.numero;
            // The stamp's validity is copied to the note together with its id, so for 001-002 the
            // note must show 2027-01-31.
            EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DATA_VALIDADE").asDateTime().date(),
                      db.value(QStringLiteral("SELECT DATA_VALIDADE FROM ZELTA_FIS.CONTROLE_TIMBRADO WHERE ID_CONTROLE_TIMBRADO = %1")
                                   .arg(c.esperado))
                          .toDate())
                << c.numero;
        } else {
            EXPECT_EQ(selo(), antes) << c.numero;
        }
    }
}

// Elsewhere the stamp is not checked at all.
TEST_F(RegrasGravacao, StampIsNotCheckedOutsideCountry5860) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    // 888 is the number refused in the test above for the same note. Here it is accepted as typed,
    // and no stamp id is linked to the note.
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("NUMERO_TIMBRADO").setAsString(QStringLiteral("888")); }));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT ID_CONTROLE_TIMBRADO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
                    .isNull());
}

// A category with physical reception: an entry date other than the
// reception's is offered the reception's date (No keeps the note unsaved), and
// an issue date after the reception is refused.
TEST_F(RegrasGravacao, PhysicalReceptionDecidesTheEntryDate) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The reception is tied to the note by company, number 48215 and series 1, and dated
    // yesterday. TRUNC drops the time of day, so the dates compare as whole days.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, "
                           "NUMERO_NOTA_ENTRADA, SERIE, DATA_RECEPCAO, TIPO_DOCUMENTO) "
                           "VALUES (9001, 10, 11301, 48215, '1', TRUNC(SYSDATE) - 1, 'N')"));
    const QDate hoje = DataHoraServidor().date();
    auto entrada = [&] {
        return db.value(QStringLiteral("SELECT DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
            .toDate();
    };
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    auto observa = [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); };
    const QString pergunta = QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! "
                                            "Recepção Física no. 9001 feita na data: ") +
                             hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)");
    dialogs.expect(pergunta, ui::mrNo).type(ui::mtInformation);
    EXPECT_FALSE(grava(j, observa));
    dialogs.verify();
    // The note's entry date starts two days back, one day before the reception. No must leave it
    // there; Yes moves it to yesterday and saves in the same step.
    EXPECT_EQ(entrada(), hoje.addDays(-2));
    dialogs.expect(pergunta, ui::mrYes).type(ui::mtInformation);
    EXPECT_TRUE(grava(j, observa));
    dialogs.verify();
    EXPECT_EQ(entrada(), hoje.addDays(-1));
    // Same date now: nothing asked.
    EXPECT_TRUE(grava(j, observa));
    // Issued after the goods arrived.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.RECEPCAO_PRODUTO SET DATA_RECEPCAO = TRUNC(SYSDATE) - 4"));
    dialogs.expectMatch(QStringLiteral("^Atenção! Existem problemas com a Data Emissão e Entrada da Nota\\. .*Recepção Física no\\. 9001 "
                                       "feita na data: ") +
                            hoje.addDays(-4).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("! Verifique!$"))
        .type(ui::mtWarning);
    EXPECT_FALSE(grava(j, observa));
    dialogs.verify();
    EXPECT_EQ(entrada(), hoje.addDays(-1));
}

TEST_F(RegrasGravacao, NegativeTotalAndCancelledNFeOfTheNote) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    dialogs.expectMatch(QStringLiteral("^O valor total não pode ser negativo!")).type(ui::mtWarning);
    EXPECT_FALSE(grava(j, [](db::Query& q) { q.fieldByName("VALOR_TOTAL").setAsFloat(-1); }));
    dialogs.verify();
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (99001, 10, 'C')"));
    // Links the note to a cancelled NF-e by SQL. The next save is accepted although only the
    // remarks change, and it brings the note's own status to C.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 99001 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    EXPECT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("x")); }));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toString(),
              QStringLiteral("C"));
}

TEST_F(RegrasGravacao, ComplementOfAReturnWarnsOnlyWhenClosedWithoutItsOrigin) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE CODIGO_CATEGORIA = 1103"));
    TF_Nota_Entrada_Novo& j = abreNa(110006);
    auto complementa = [](db::Query& q) {
        q.fieldByName("NOTA_COMPLEMENTO").setAsInteger(999);
        q.fieldByName("SERIE_COMPLEMENTO").setAsString(QStringLiteral("2"));
    };
    EXPECT_TRUE(grava(j, complementa));   // open: no warning
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The same missing origin, 999-2, now raises a message because the save also closes the note.
    // It is a warning only: the save still returns true.
    dialogs.expect(QStringLiteral("A categoria Informada (Devolução de venda de carne bovina) é do tipo \"Nota de Complemento\" "
                                  "e necessita da NF de Origem. \nA NF informada (999-2) não existe."));
    EXPECT_TRUE(grava(j, [&](db::Query& q) {
        complementa(q);
        q.fieldByName("SITUACAO").setAsString(QStringLiteral("F"));
    }));
    dialogs.verify();
}

TEST_F(RegrasGravacao, OriginWalkStopsAtANoteAlreadyVisited) {
    // 500 complements 501, which complements 502, which complements 500 again.
    for (const auto& [seq, numero, complementa] : {std::tuple{110101, 500, 501}, std::tuple{110102, 501, 502},
                                                    std::tuple{110103, 502, 500}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, ORIGEM, "
                               "SITUACAO, CODIGO_INDICE) VALUES (:S, 10, 11101, 1101, :N, '1', :C, '1', 'M', 'A', 1)"),
                {db::Param{QStringLiteral("S"), seq}, db::Param{QStringLiteral("N"), numero},
                 db::Param{QStringLiteral("C"), complementa}});
    // No row needs to be selected, because the walk takes its starting point entirely from the
    // record passed to it.
    TF_Nota_Entrada_Novo& j = abreLista();
    TRetornoNFOrigem origem;
    origem.codigo_empresa = 10;
    origem.sequencial_nota_entrada = 110101;
    origem.Nota_Entrada = 500;
    origem.Serie = QStringLiteral("1");
    origem.Nota_Complemento = 501;
    origem.Serie_Complemento = QStringLiteral("1");
    origem.cod_cli_for = 11101;
    const TRetornoNFOrigem fim = j.BuscaNFOrigem(origem);
    // The walk goes from 110101 to 110102 to 110103, whose complement is 500, the note it started
    // from. It ends on the last new note instead of circling forever.
    EXPECT_EQ(fim.sequencial_nota_entrada.toInt(), 110103);
    EXPECT_EQ(fim.Nota_Complemento.toInt(), 500);
    // A note complementing nothing known is its own origin.
    origem.Nota_Complemento = 777;
    // No note numbered 777 exists, so the walk cannot take a first step and hands back the note it
    // was given.
    EXPECT_EQ(j.BuscaNFOrigem(origem).sequencial_nota_entrada.toInt(), 110101);
}

} // namespace
} // namespace zelta::test
