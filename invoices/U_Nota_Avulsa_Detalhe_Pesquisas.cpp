// The stand-alone note detail's lookups, the checks when its header fields
// are left, and the referenced note and coupon. Codes that reach a lookup's
// SQL are the row's numbers and dates, never typed text; the checks bind theirs.
#include "billing/PesquisaFrete.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QLabel>

namespace zelta {

namespace {

// A null field reads as 0. The result is an integer, so text built from it with arg() carries only
// digits and a sign.
qint64 numero(const db::Field& f) { return f.isNull() ? 0 : db::values::toDecimal(f.value()).toInt64(); }
// Null, empty and blanks-only values count as blank. The text "0" does not, which is why the
// coupon methods test for it themselves.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// Writes the date as an Oracle TO_DATE literal and drops the time of day: 5 March 2024 14:30
// becomes TO_DATE('05/03/2024', 'DD/MM/YYYY'), which is midnight. Used with >= it therefore takes
// in the whole first day.
QString dataSql(const QDateTime& d) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(d.date().toString(QStringLiteral("dd/MM/yyyy")));
}

// The coupons of one point of sale from a date on, with a number (0: any) and
// an NF-e id (0: any): active coupons of a model other than 55 that became an
// outgoing note, and issued notes of model 2D without coupon.
const char* const kSqlCupons = R"(SELECT /*PRG# 4488*/ * FROM (
SELECT N.ESPECIE "Espécie", NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) "Num. Cupom", N.SERIE "Série",
       C.DATA_EMISSAO "Data Emissão", TO_CHAR(C.VALOR_TOTAL, 'FM999999999D00') "Valor", N.ID_NOTA_FISCAL "Id Nota"
  FROM ZELTA_PDV.CUPOM C
  JOIN ZELTA_MAT.NOTA_SAIDA N ON N.ID_CUPOM = C.ID_CUPOM
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD
 WHERE C.SITUACAO = 'A' AND NVL(M.CODIGO, ' ') <> '55'
   AND C.SEQUENCIAL_PDV = :PDV AND C.DATA_EMISSAO >= :DATA
   AND (:NUMERO = 0 OR NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) = :NUMERO)
   AND (:ID = 0 OR N.ID_NOTA_FISCAL = :ID)
UNION ALL
SELECT N.ESPECIE, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, TO_CHAR(N.VALOR_TOTAL, 'FM999999999D00'), N.ID_NOTA_FISCAL
  FROM ZELTA_MAT.NOTA_SAIDA N
  JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD
 WHERE N.SITUACAO = 'I' AND N.ID_CUPOM IS NULL AND M.CODIGO = '2D'
   AND N.SEQUENCIAL_PDV = :PDV AND N.DATA_EMISSAO >= :DATA
   AND (:NUMERO = 0 OR N.NOTA_SAIDA = :NUMERO)
   AND (:ID = 0 OR N.ID_NOTA_FISCAL = :ID)) ORDER BY 2)";

// Puts the values into the text of kSqlCupons for the lookup window, whereas CupomExit opens the
// same statement with bound parameters. A placeholder added to the SQL has to be handled in both
// places. Each replace changes every occurrence, so both halves of the UNION get the same value.
QString cuponsComValores(qint64 pdv, const QDateTime& data) {
    QString sql = QString::fromUtf8(kSqlCupons);
    sql.replace(QStringLiteral(":PDV"), QString::number(pdv));
    sql.replace(QStringLiteral(":DATA"), dataSql(data));
    // With number and id both 0, the two "= 0 OR" conditions are true for every row, so the list
    // is limited only by point of sale and date.
    sql.replace(QStringLiteral(":NUMERO"), QStringLiteral("0"));
    sql.replace(QStringLiteral(":ID"), QStringLiteral("0"));
    return sql;
}

} // namespace

// Connects the buttons, the exits and the F3 keys to the methods below. The tables copy the widget
// pointers, so the edits and buttons must already have been created when this runs.
void TF_Nota_Avulsa_Detalhe::ligaPesquisas() {
    const std::pair<ui::SpeedButton*, void (TF_Nota_Avulsa_Detalhe::*)()> botoes[] = {
        {b_cliente, &TF_Nota_Avulsa_Detalhe::b_clienteClick},
        {b_propriedade, &TF_Nota_Avulsa_Detalhe::b_propriedadeClick},
        {b_pedido, &TF_Nota_Avulsa_Detalhe::b_pedidoClick},
        {b_categoria, &TF_Nota_Avulsa_Detalhe::b_categoriaClick},
        {b_condicao, &TF_Nota_Avulsa_Detalhe::b_condicaoClick},
        {b_especieCobranca, &TF_Nota_Avulsa_Detalhe::b_especieCobrancaClick},
        {b_indice, &TF_Nota_Avulsa_Detalhe::b_indiceClick},
        {b_transportadora, &TF_Nota_Avulsa_Detalhe::b_transportadoraClick},
        {b_porto, &TF_Nota_Avulsa_Detalhe::b_portoClick},
        {b_atividade, &TF_Nota_Avulsa_Detalhe::b_atividadeClick},
        {b_pesagem, &TF_Nota_Avulsa_Detalhe::b_pesagemClick},
        {b_pdv, &TF_Nota_Avulsa_Detalhe::b_pdvClick},
        {b_notaReferenciada, &TF_Nota_Avulsa_Detalhe::b_notaReferenciadaClick},
        {btnPesquisaCupom, &TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick},
    };
    // The method pointer is copied into the lambda because the handler outlives both the loop and
    // the local table. The sender argument is dropped, as the click methods take none.
    for (const auto& [botao, acao] : botoes)
        ui::bindClick(botao, this, [this, acao = acao](QObject*) { (this->*acao)(); });

    // Exits take no arguments and read the row, not the edit, so a lookup can call the same method
    // after writing the field itself.
    const std::pair<ui::DBEdit*, void (TF_Nota_Avulsa_Detalhe::*)()> saidas[] = {
        {edCliente, &TF_Nota_Avulsa_Detalhe::ClienteExit},
        {edPropriedade, &TF_Nota_Avulsa_Detalhe::PropriedadeExit},
        {edPedido, &TF_Nota_Avulsa_Detalhe::PedidoExit},
        {edCondicao, &TF_Nota_Avulsa_Detalhe::CondicaoExit},
        {edEspecieCobranca, &TF_Nota_Avulsa_Detalhe::EspecieCobrancaExit},
        {edIndice, &TF_Nota_Avulsa_Detalhe::IndiceExit},
        {edTransportadora, &TF_Nota_Avulsa_Detalhe::TransportadoraExit},
        {edPorto, &TF_Nota_Avulsa_Detalhe::PortoExit},
        {edAtividade, &TF_Nota_Avulsa_Detalhe::AtividadeExit},
        {edPesagem, &TF_Nota_Avulsa_Detalhe::PesagemExit},
        {edPdv, &TF_Nota_Avulsa_Detalhe::PdvExit},
        {edNotaRef, &TF_Nota_Avulsa_Detalhe::NotaReferenciadaExit},
        {edCupom, &TF_Nota_Avulsa_Detalhe::CupomExit},
    };
    for (const auto& [edit, acao] : saidas)
        ui::ControlEvents::of(edit)->onExit = [this, acao = acao] { (this->*acao)(); };
    // PesagemExit compares the field with the value noted on entry, so this handler must stay
    // paired with that exit.
    ui::ControlEvents::of(edPesagem)->onEnter = [this] { PesagemEnter(); };
    ui::ControlEvents::of(edCupom)->onKeyPress = [this](QChar& key) { CupomKeyPress(key); };

    // F3 presses the button beside the edit under each one's condition.
    const auto emEdicao = [this] { return editando(); };
    const auto sempre = [] { return true; };
    // Each row holds the edit, the button F3 presses and the condition for it. With emEdicao the
    // key works only while the row is being edited. With sempre it also works on a row that is
    // merely being browsed, and escolhe then puts that row into edit state once a value is chosen.
    const std::tuple<QWidget*, ui::SpeedButton*, std::function<bool()>> f3[] = {
        {edCliente, b_cliente, emEdicao},    {edPropriedade, b_propriedade, sempre},
        {edPedido, b_pedido, sempre},        {edCategoria, b_categoria, emEdicao},
        {edCondicao, b_condicao, emEdicao},  {edEspecieCobranca, b_especieCobranca, emEdicao},
        {edIndice, b_indice, sempre},        {edTransportadora, b_transportadora, emEdicao},
        {edPorto, b_porto, sempre},          {edAtividade, b_atividade, sempre},
        {edPesagem, b_pesagem, sempre},      {edPdv, b_pdv, sempre},
        {edCupom, btnPesquisaCupom, sempre}, {edNotaRef, b_notaReferenciada, emEdicao},
    };
    for (const auto& [edit, botao, condicao] : f3) {
        // True where the button must be enabled before F3 may press it. For example, once
        // ClienteExit has disabled b_propriedade, F3 in edPropriedade does nothing. For the five
        // buttons named here that test is skipped.
        const bool botaoHabilitado = botao != b_pedido && botao != b_pesagem && botao != btnPesquisaCupom &&
                                     botao != b_condicao && botao != b_especieCobranca;
        ui::ControlEvents::of(edit)->onKeyDown = [botao = botao, condicao = condicao, botaoHabilitado](
                                                     int& key, Qt::KeyboardModifiers) {
            // The key arrives by reference and is set to 0 only when the lookup is about to open.
            // When the condition refuses, the caller still sees F3 unchanged.
            if (key != Qt::Key_F3 || !condicao()) return;
            if (botaoHabilitado && !botao->isEnabled()) return;
            if (botao == nullptr) return;
            key = 0;
            botao->click();
        };
    }
}

// --- Lookups -----------------------------------------------------------------------------------

namespace {

// Writes the chosen value into the row's field and runs the edit's exit.
template <class F>
void escolhe(TF_Nota_Avulsa_Detalhe& d, QWidget* edit, const char* campo, const QVariant& valor, F saida) {
    // A lookup closed without a choice leaves the row, its state and the focus alone, and the exit
    // does not run. The lookup itself has already finished here, because its result is passed in
    // as an argument.
    if (!valor.isValid() || valor.isNull()) return;
    // Only a browsed row is switched to edit. A row already being inserted or edited keeps its
    // state. This has to come before the write, and also before the exit, since many exits return
    // at once unless editando() holds.
    if (d.nota.state() == db::State::Browse) d.nota.edit();
    d.nota.fieldByName(campo).setValue(valor);
    if (edit) edit->setFocus();
    // Runs last because the exits read the chosen code back from the row to fill in descriptions
    // and check it.
    saida();
}

} // namespace

// In this and the other lookups, the first number passed after the SQL matches the 1-based
// position of the column whose value goes into the row: here 2, the customer code. Reordering the
// SELECT list means changing that number too. ClienteExit then fills the name and state.
void TF_Nota_Avulsa_Detalhe::b_clienteClick() {
    edCliente->setFocus();
    escolhe(*this, edCliente, "CODIGO_CLIENTE",
            pesquisafrete::Pesquisa(
                QStringLiteral("SELECT /*PRG# 4488*/ E.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", "
                               "E.CPF_CNPJ \"CNPJ\" FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.V_ENTIDADE E "
                               "WHERE E.ID_ENTIDADE = C.ID_ENTIDADE ORDER BY 1"),
                2, 1),
            [this] { ClienteExit(); });
}

// Lists only the properties that belong to the same entity as the row's customer. PropriedadeExit
// applies the same link when the code is typed. The :WordSearch placeholder stays in the text
// handed to PesquisaPalavra, and only the customer code is filled in here.
void TF_Nota_Avulsa_Detalhe::b_propriedadeClick() {
    edPropriedade->setFocus();
    // Without a customer this is 0, which keeps the SQL well formed and looks for the properties
    // of customer code 0.
    const qint64 cliente = numero(nota.fieldByName("CODIGO_CLIENTE"));
    escolhe(*this, edPropriedade, "ID_PROPRIEDADE_RURAL",
            pesquisafrete::PesquisaPalavra(
                QStringLiteral(
                    "SELECT /*PRG# 4488*/ P.ID_PROPRIEDADE_RURAL \"Código\", P.INSCRICAO_PRODUTOR \"Inscrição\", "
                    "P.DESCRICAO \"Nome\", P.ENDERECO \"Endereço\" FROM ZELTA_VEN.V_PROPRIEDADE_RURAL P, "
                    "ZELTA_FIN.CLIENTE C "
                    "WHERE C.CODIGO_CLIENTE = %1 AND P.ID_ENTIDADE = C.ID_ENTIDADE "
                    "AND UPPER(P.DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY 1")
                    .arg(cliente),
                1),
            [this] { PropriedadeExit(); });
}

// Offers the company's orders that have a romaneio and are not in situation F, C or R. The NVL
// matters: NULL NOT IN (...) is not true in SQL, so orders without a situation would otherwise
// drop out. PedidoExit repeats the situation test for typed numbers but does not ask for a
// romaneio.
void TF_Nota_Avulsa_Detalhe::b_pedidoClick() {
    edPedido->setFocus();
    escolhe(*this, edPedido, "NUMERO_PEDIDO",
            pesquisafrete::Pesquisa(
                QStringLiteral("SELECT /*PRG# 4488*/ P.DATA_EMISSAO \"Data Emissão\", P.NUMERO_PEDIDO \"Número\", "
                               "P.SEQUENCIAL_ROMANEIO \"Romaneio\" FROM ZELTA_VEN.PEDIDO P "
                               "WHERE P.CODIGO_EMPRESA = %1 AND P.SEQUENCIAL_ROMANEIO IS NOT NULL "
                               "AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C', 'R') ORDER BY P.DATA_EMISSAO DESC")
                    .arg(numero(nota.fieldByName("CODIGO_EMPRESA"))),
                2, 2),
            [this] { PedidoExit(); });
}

// CategoriaEnter runs before the field can change and CategoriaExit after it, so the pair brackets
// the choice. A category is open to every company when PERMISSAO_EMPRESA is 0 or null. Otherwise
// it needs a row for this company: with the flag at 1 and company 3, CATEGORIA_PEDIDO_EMPRESA must
// hold that category with company 3.
void TF_Nota_Avulsa_Detalhe::b_categoriaClick() {
    edCategoria->setFocus();
    CategoriaEnter();
    escolhe(
        *this, edCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO",
        pesquisafrete::Pesquisa(
            QStringLiteral(
                "SELECT /*PRG# 4488*/ C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_PEDIDO \"Número\" "
                "FROM ZELTA_VEN.CATEGORIA_PEDIDO C WHERE NVL(C.PERMITE_NOTA_AVULSA, 0) = 1 AND NVL(C.ATIVA, 0) = 1 "
                "AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
                "WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = %1)) "
                "ORDER BY C.DESCRICAO")
                .arg(numero(nota.fieldByName("CODIGO_EMPRESA"))),
            2, 1),
        [this] { CategoriaExit(); });
}

void TF_Nota_Avulsa_Detalhe::b_condicaoClick() {
    edCondicao->setFocus();
    escolhe(*this, edCondicao, "CODIGO_CONDICAO_PAGAMENTO",
            pesquisafrete::Pesquisa(
                QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" "
                               "FROM ZELTA_VEN.CONDICAO_PAGAMENTO ORDER BY 1"),
                2, 1),
            [this] { CondicaoExit(); });
}

// DECODE has no default here, so a TIPO outside the four listed shows an empty type column while
// the row can still be chosen.
void TF_Nota_Avulsa_Detalhe::b_especieCobrancaClick() {
    edEspecieCobranca->setFocus();
    escolhe(*this, edEspecieCobranca, "ID_ESPECIE_COBRANCA",
            pesquisafrete::PesquisaPalavra(
                QStringLiteral(
                    "SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\", "
                    "DECODE(TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista') \"Tipo\" "
                    "FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY 1"),
                2),
            [this] { EspecieCobrancaExit(); });
}

void TF_Nota_Avulsa_Detalhe::b_indiceClick() {
    edIndice->setFocus();
    escolhe(*this, edIndice, "CODIGO_INDICE",
            pesquisafrete::Pesquisa(QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO \"Descrição\", CODIGO_INDICE "
                                                   "\"Código\" FROM ZELTA_FIN.INDICE ORDER BY 1"),
                                    2, 1),
            [this] { IndiceExit(); });
}

// The field is named SEQUENCIAL_TRANSPORTADORA, but the value stored is CODIGO_TRANSPORTADORA.
// TransportadoraExit searches by that same column, so the two must change together.
void TF_Nota_Avulsa_Detalhe::b_transportadoraClick() {
    edTransportadora->setFocus();
    escolhe(*this, edTransportadora, "SEQUENCIAL_TRANSPORTADORA",
            pesquisafrete::PesquisaPalavra(
                QStringLiteral(
                    "SELECT /*PRG# 4488*/ E.RAZAO_SOCIAL \"Razão Social\", T.CODIGO_TRANSPORTADORA \"Código\" "
                    "FROM ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = T.ID_ENTIDADE "
                    "AND UPPER(E.RAZAO_SOCIAL) LIKE UPPER(:WordSearch) ORDER BY 1"),
                2),
            [this] { TransportadoraExit(); });
}

void TF_Nota_Avulsa_Detalhe::b_portoClick() {
    edPorto->setFocus();
    escolhe(*this, edPorto, "SEQUENCIAL_PORTO",
            pesquisafrete::PesquisaPalavra(
                QStringLiteral("SELECT /*PRG# 4488*/ SEQUENCIAL_PORTO \"Código\", DESCRICAO \"Descrição\" "
                               "FROM ZELTA_VEN.PORTO WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) "
                               "ORDER BY DESCRICAO"),
                1),
            [this] { PortoExit(); });
}

void TF_Nota_Avulsa_Detalhe::b_atividadeClick() {
    edAtividade->setFocus();
    escolhe(*this, edAtividade, "CODIGO_ATIVIDADE_SERVICO",
            pesquisafrete::Pesquisa(
                QStringLiteral("SELECT /*PRG# 4488*/ CODIGO_ATIVIDADE_SERVICO \"Código\", DESCRICAO \"Descrição\" "
                               "FROM ZELTA_MAT.CODIGO_ATIVIDADE ORDER BY CODIGO_ATIVIDADE_SERVICO"),
                1, 2),
            [this] { AtividadeExit(); });
}

// Notes the current weighing first, so PesagemExit can tell whether the choice changed it. No edit
// is passed to escolhe on purpose: focusing edPesagem after the write could fire its enter
// handler, which would note the new id as the previous one, and PesagemExit would then see no
// change and load no weights.
void TF_Nota_Avulsa_Detalhe::b_pesagemClick() {
    PesagemEnter();
    escolhe(*this, nullptr, "ID_PESAGEM",
            pesquisafrete::Pesquisa(
                QStringLiteral("SELECT /*PRG# 4488*/ PLACA \"Placa\", UF_PLACA \"UF\", ID_PESAGEM \"Pesagem\", "
                               "DATA_CRIACAO \"Data\", LOCAL_EMBARQUE_PARCIAL \"Observação\" FROM ZELTA_PEC.PESAGEM "
                               "WHERE CODIGO_EMPRESA = %1 AND NVL(PESO_BRUTO, 0) > 0 AND NVL(CANCELADO, 0) <> 1 "
                               "ORDER BY DATA_CRIACAO DESC, ID_PESAGEM")
                    .arg(numero(nota.fieldByName("CODIGO_EMPRESA"))),
                3, 3),
            [this] { PesagemExit(); });
}

// The code is stored, and PdvExit turns code plus company into SEQUENCIAL_PDV, the key the coupon
// searches use.
void TF_Nota_Avulsa_Detalhe::b_pdvClick() {
    edPdv->setFocus();
    escolhe(
        *this, edPdv, "CODIGO_PDV",
        pesquisafrete::Pesquisa(
            QStringLiteral("SELECT /*PRG# 4488*/ CODIGO_PDV \"Código\", NOME \"Nome\", MODELO \"Modelo\", "
                           "NUMERO_SERIE \"Numero de Série\" FROM ZELTA_FIN.PDV WHERE CODIGO_EMPRESA = %1 ORDER BY 1")
                .arg(numero(nota.fieldByName("CODIGO_EMPRESA"))),
            1, 2),
        [this] { PdvExit(); });
}

// --- Exits -------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::ClienteExit() {
    // Fills the customer's name and state, refuses an inactive entity, then decides whether the
    // rural property can be entered. That last step depends on a configuration value, the
    // company's line of business and the types linked to the entity.
    if (!editando()) return;
    // A property makes sense only under a customer, so its edit and button are disabled before the
    // exit is cut short.
    if (vazio(nota.fieldByName("CODIGO_CLIENTE"))) {
        edPropriedade->setEnabled(false);
        b_propriedade->setEnabled(false);
        zelta::abort();
    }
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG# 4488*/ C.RAZAO_SOCIAL, C.UF, C.ID_ENTIDADE FROM ZELTA_FIN.CLIENTE C WHERE "
                          "C.CODIGO_CLIENTE = :C"),
           {{QStringLiteral("C"), nota.fieldByName("CODIGO_CLIENTE").value()}});
    // An unknown code clears the name and state instead of keeping those of the previous customer.
    // The entity is then 0, and EntidadeAtiva decides on that value whether to go on.
    nota.fieldByName("RAZAO_SOCIAL_CLIENTE").setValue(c.isEmpty() ? QVariant() : c.fieldByName("RAZAO_SOCIAL").value());
    nota.fieldByName("ESTADO_CLIENTE").setValue(c.isEmpty() ? QVariant() : c.fieldByName("UF").value());
    const double entidade = c.isEmpty() ? 0 : c.fieldByName("ID_ENTIDADE").asFloat();
    // Any answer other than 1 counts as inactive. The name and state have already been written by
    // now, so they stay in the row beside the refused code.
    if (EntidadeAtiva(entidade) != 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            ui::mtError, ui::mbOK);
        edCliente->setFocus();
        zelta::abort();
    }
    // True when the entity has at least one link to the given type code. The query matches
    // CODIGO_TIPO_ENTIDADE, not the internal id of the type.
    const auto relacionamento = [&](int tipo) {
        return db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ COUNT(*) FROM ZELTA_VEN.RELACIONAMENTO_ENTIDADE "
                                                "R, ZELTA_VEN.TIPO_ENTIDADE T "
                                                "WHERE R.ID_ENTIDADE = :E AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
                                                "AND T.CODIGO_TIPO_ENTIDADE = :T"),
                                 {{QStringLiteral("E"), entidade}, {QStringLiteral("T"), tipo}}, 0)
                   .toInt() > 0;
    };
    bool habilita = false;
    // Under METODO_A the line of business is not looked at: a link to type 9 alone enables the
    // property. Otherwise FRIG and SOAP need a link to type 5, and AGRI enables it for every
    // customer. For a FRIG company whose customer has two links to type 5, the count is 2 and the
    // property is enabled.
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_A") {
        habilita = relacionamento(9);
    } else {
        const QString ramo = RamoAtividadeEmpresa(nota.fieldByName("CODIGO_EMPRESA").asFloat());
        if (ramo == u"FRIG" || ramo == u"SOAP") {
            habilita = relacionamento(5);
        } else if (ramo == u"AGRI") {
            habilita = true;
        } else {
            // Other lines of business do not use the property, so the panel is hidden and the
            // enabled state of its controls is left as it was.
            pnlPropriedade->hide();
            return;
        }
    }
    // Shown again here because an earlier exit may have hidden it. When habilita is false, the
    // panel is visible but its edit and button are disabled.
    pnlPropriedade->show();
    edPropriedade->setEnabled(habilita);
    b_propriedade->setEnabled(habilita);
}

void TF_Nota_Avulsa_Detalhe::PropriedadeExit() {
    // The property is looked up together with the customer, so a code belonging to another entity
    // finds no description.
    if (!editando() || vazio(nota.fieldByName("CODIGO_CLIENTE"))) return;
    nota.fieldByName("DESCRICAO")
        .setValue(db::Query::scalar(
            QStringLiteral(
                "SELECT /*PRG# 4488*/ P.DESCRICAO FROM ZELTA_VEN.V_PROPRIEDADE_RURAL P, ZELTA_FIN.CLIENTE C "
                "WHERE C.CODIGO_CLIENTE = :C AND P.ID_ENTIDADE = C.ID_ENTIDADE AND P.ID_PROPRIEDADE_RURAL = :P"),
            {{QStringLiteral("C"), nota.fieldByName("CODIGO_CLIENTE").value()},
             {QStringLiteral("P"), nota.fieldByName("ID_PROPRIEDADE_RURAL").value()}}));
}

void TF_Nota_Avulsa_Detalhe::PedidoExit() {
    if (!editando() || vazio(nota.fieldByName("NUMERO_PEDIDO"))) return;
    db::Query p(DataBaseName());
    p.open(QStringLiteral(
               "SELECT /*PRG# 4488*/ DATA_EMISSAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.PEDIDO "
               "WHERE NUMERO_PEDIDO = :N AND CODIGO_EMPRESA = :E AND NVL(SITUACAO, ' ') NOT IN ('F', 'C', 'R')"),
           {{QStringLiteral("N"), nota.fieldByName("NUMERO_PEDIDO").value()},
            {QStringLiteral("E"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    // The order may exist and still be refused, since those in situation F, C or R are filtered
    // out. The abort has to end the method here, because the lines below read the order's row.
    if (p.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Pedido inexistente!"), ui::mtError, ui::mbOK);
        edPedido->setFocus();
        zelta::abort();
    }
    nota.fieldByName("EMISSAO_PEDIDO").setValue(p.fieldByName("DATA_EMISSAO").value());
    nota.fieldByName("SEQUENCIAL_PEDIDO").setValue(p.fieldByName("SEQUENCIAL_PEDIDO").value());
    nota.fieldByName("SEQUENCIAL_ROMANEIO").setValue(p.fieldByName("SEQUENCIAL_ROMANEIO").value());
}

void TF_Nota_Avulsa_Detalhe::CondicaoExit() {
    if (!editando()) return;
    // Condition, collection type and index follow one pattern: the description is read again from
    // the code each time the edit is left, and an unknown code brings no message.
    nota.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM ZELTA_VEN.CONDICAO_PAGAMENTO "
                                                   "WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                                    {{QStringLiteral("C"), nota.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value()}}));
}

void TF_Nota_Avulsa_Detalhe::EspecieCobrancaExit() {
    if (!editando()) return;
    nota.fieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(db::Query::scalar(
            QStringLiteral(
                "SELECT /*PRG# 4488*/ DESCRICAO FROM ZELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C"),
            {{QStringLiteral("C"), nota.fieldByName("ID_ESPECIE_COBRANCA").value()}}));
}

void TF_Nota_Avulsa_Detalhe::IndiceExit() {
    if (!editando()) return;
    nota.fieldByName("DESCRICAO_INDICE")
        .setValue(db::Query::scalar(
            QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = :C"),
            {{QStringLiteral("C"), nota.fieldByName("CODIGO_INDICE").value()}}));
}

void TF_Nota_Avulsa_Detalhe::TransportadoraExit() {
    if (!editando()) return;
    db::Query t(DataBaseName());
    t.open(QStringLiteral("SELECT /*PRG# 4488*/ NOME, NVL(ID_ENTIDADE, 0) ID_ENTIDADE FROM ZELTA_VEN.TRANSPORTADORA "
                          "WHERE CODIGO_TRANSPORTADORA = :C"),
           {{QStringLiteral("C"), nota.fieldByName("SEQUENCIAL_TRANSPORTADORA").value()}});
    // Written before the test for zero, so emptying the carrier code also removes the old name.
    nota.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(t.isEmpty() ? QVariant() : t.fieldByName("NOME").value());
    // The carrier is optional: without one there is no entity to check. A code that is filled in
    // but unknown goes on with entity 0.
    if (numero(nota.fieldByName("SEQUENCIAL_TRANSPORTADORA")) == 0) return;
    if (EntidadeAtiva(t.isEmpty() ? 0 : t.fieldByName("ID_ENTIDADE").asFloat()) != 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
            ui::mtError, ui::mbOK);
        edTransportadora->setFocus();
        zelta::abort();
    }
}

void TF_Nota_Avulsa_Detalhe::PortoExit() {
    // This exit does not test editando() and writes through campo(). In these exits, direct writes
    // with nota.fieldByName() are made only after editando() has been tested, so keep the two ways
    // paired like that.
    if (vazio(nota.fieldByName("SEQUENCIAL_PORTO"))) return;
    campo("DESC_PORTO")
        .setValue(db::Query::scalar(
            QStringLiteral("SELECT /*PRG# 4488*/ DESCRICAO FROM ZELTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P"),
            {{QStringLiteral("P"), nota.fieldByName("SEQUENCIAL_PORTO").value()}}));
}

void TF_Nota_Avulsa_Detalhe::AtividadeExit() {
    if (vazio(nota.fieldByName("CODIGO_ATIVIDADE_SERVICO"))) return;
    db::Query a(DataBaseName());
    a.open(QStringLiteral(
               "SELECT /*PRG# 4488*/ DESCRICAO FROM ZELTA_MAT.CODIGO_ATIVIDADE WHERE CODIGO_ATIVIDADE_SERVICO = :C"),
           {{QStringLiteral("C"), nota.fieldByName("CODIGO_ATIVIDADE_SERVICO").value()}});
    // An activity that is not registered stops the exit before the description is written, and the
    // focus goes back to the code.
    if (a.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Código Atividade não cadastrado!"), ui::mtWarning, ui::mbOK);
        edAtividade->setFocus();
        zelta::abort();
    }
    campo("DESCRICAO_COD_ATIVIDADE").setValue(a.fieldByName("DESCRICAO").value());
}

// Runs when the edit is entered and at the start of the button's lookup. The value is kept in a
// member because PesagemExit needs it in a later event.
void TF_Nota_Avulsa_Detalhe::PesagemEnter() { pesagemAnterior = nota.fieldByName("ID_PESAGEM").asFloat(); }

void TF_Nota_Avulsa_Detalhe::PesagemExit() {
    const db::Field& id = nota.fieldByName("ID_PESAGEM");
    // Leaving the edit without a new weighing must not reload the weights and plate over what the
    // row already holds. A null id or a read-only edit ends here as well.
    if (id.isNull() || edPesagem->isReadOnly() || id.asFloat() == pesagemAnterior) return;
    db::Query p(DataBaseName());
    p.open(QStringLiteral("SELECT /*PRG# 4488*/ NVL(CANCELADO, 0) CANCELADO, PESO_BRUTO, TARA, PLACA, UF_PLACA FROM "
                          "ZELTA_PEC.PESAGEM "
                          "WHERE ID_PESAGEM = :P"),
           {{QStringLiteral("P"), id.value()}});
    if (p.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Pesagem inválida ou não cadastrada no sistema!"), ui::mtError,
                                ui::mbOK);
        edPesagem->setFocus();
        zelta::abort();
    }
    // The lookup list leaves cancelled weighings out, so this mainly catches typed ids. The id and
    // plate fields are cleared before the abort, so the cancelled weighing does not stay in the
    // row.
    if (p.fieldByName("CANCELADO").asInteger() == 1) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), ui::mtError,
                                ui::mbOK);
        for (const char* c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"}) campo(c).clear();
        edPesagem->setFocus();
        zelta::abort();
    }
    // The net weight is the gross weight less the tare.
    const core::Decimal bruto = p.fieldByName("PESO_BRUTO").asDecimal();
    // A gross weight of 32,000 with a tare of 12,500 stores 19,500 here and 32,000 in PESO_BRUTO.
    campo("PESO_LIQUIDO").setAsDecimal(bruto - p.fieldByName("TARA").asDecimal());
    campo("PESO_BRUTO").setAsDecimal(bruto);
    campo("PLACA_VEICULO").setValue(p.fieldByName("PLACA").value());
    campo("UF_PLACA").setValue(p.fieldByName("UF_PLACA").value());
    // The loaded id becomes the new reference value, so a second exit without a change does not
    // query again.
    pesagemAnterior = id.asFloat();
}

void TF_Nota_Avulsa_Detalhe::PdvExit() {
    // The point of sale may be blank. Its sequence and name are then cleared, but only on a row in
    // edit, so passing through the edit while browsing changes nothing.
    if (vazio(nota.fieldByName("CODIGO_PDV"))) {
        if (editando()) {
            nota.fieldByName("SEQUENCIAL_PDV").clear();
            nota.fieldByName("NOME_PDV").clear();
        }
        return;
    }
    db::Query p(DataBaseName());
    // The code is searched within the row's company, the same limit the lookup list applies.
    p.open(QStringLiteral("SELECT /*PRG# 4488*/ SEQUENCIAL_PDV, NOME FROM ZELTA_FIN.PDV WHERE CODIGO_PDV = :C AND "
                          "CODIGO_EMPRESA = :E"),
           {{QStringLiteral("C"), nota.fieldByName("CODIGO_PDV").value()},
            {QStringLiteral("E"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    if (p.isEmpty()) {
        // The sequence is cleared before the message and the abort. The coupon searches filter by
        // it, so the previous one must not remain beside a code that was not found.
        campo("SEQUENCIAL_PDV").clear();
        campo("NOME_PDV").clear();
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
                                ui::mtWarning, ui::mbOK);
        edPdv->setFocus();
        zelta::abort();
    }
    campo("SEQUENCIAL_PDV").setValue(p.fieldByName("SEQUENCIAL_PDV").value());
    campo("NOME_PDV").setValue(p.fieldByName("NOME").value());
}

// --- Referenced note and coupon ------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::preencheReferencia(const QVariant& idNotaFiscal) {
    // Used by both the note and the coupon paths. All five reference fields are read from one
    // NOTA_SAIDA row, so species, series, number, id and date stay consistent. The coupon number
    // is not among them, and the coupon methods write it themselves.
    db::Query n(DataBaseName());
    n.open(
        QStringLiteral(
            "SELECT /*PRG# 4488*/ ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM ZELTA_MAT.NOTA_SAIDA "
            "WHERE ID_NOTA_FISCAL = :ID"),
        {{QStringLiteral("ID"), idNotaFiscal}});
    if (n.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro ao buscar dados da nota"), ui::mtError, ui::mbOK);
        zelta::abort();
    }
    campo("ESPECIE_REFERENCIADA").setValue(n.fieldByName("ESPECIE").value());
    campo("SERIE_REFERENCIADA").setValue(n.fieldByName("SERIE").value());
    campo("NUMERO_NOTA_REFERENCIADA").setValue(n.fieldByName("NOTA_SAIDA").value());
    campo("ID_NOTA_FISCAL_REFERENCIA").setValue(n.fieldByName("ID_NOTA_FISCAL").value());
    campo("DATA_EMISSAO_REFERENCIADA").setValue(n.fieldByName("DATA_EMISSAO").value());
}

void TF_Nota_Avulsa_Detalhe::b_notaReferenciadaClick() {
    // The customer's CGC goes under key 0, so no typed text reaches the SQL.
    LimpaClausulaIn(0);
    // One tax number is taken for the customer: CGC, or CNPJ when CGC is null.
    const QString cgc =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG# 4488*/ NVL(CGC, CNPJ) FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
            {{QStringLiteral("C"), nota.fieldByName("CODIGO_CLIENTE").value()}})
            .toString();
    // Key 0 was emptied just above, so the search sees this number alone and not one left by an
    // earlier lookup. The SQL below reads key 0 three times: for the customer's own number, its
    // head office's and the supplier's.
    InsereClausulaIn(0, cgc);
    QString serie;
    const QString serieRef = nota.fieldByName("SERIE_REFERENCIADA").asString().trimmed();
    bool serieNumerica = false;
    const qint64 s = serieRef.toLongLong(&serieNumerica);
    // The series narrows the list only when it is a whole number: "1" adds AND N.SERIE = '1',
    // while "U" adds nothing and every series is listed. The text is rebuilt from the parsed
    // number, not copied from the field.
    if (serieNumerica) serie = QStringLiteral(" AND N.SERIE = '%1'").arg(s);
    // Both joins are outer because a note may name a customer or a supplier, and an inner join
    // would lose those with only one of them. The company comes from the database session function
    // GET_EMPRESA, not from the row.
    const QVariant id = pesquisafrete::Pesquisa(
        QStringLiteral(
            "SELECT /*PRG# 4488*/ N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NOTA_SAIDA \"Nota Saída\", "
            "N.DATA_SAIDA \"Data Saída\", N.DATA_EMISSAO \"Data Emissão\", N.VALOR_TOTAL \"Valor Total\", "
            "N.CODIGO_EMPRESA \"Codigo Empresa\", N.ID_NOTA_FISCAL \"Id Nota\" FROM ZELTA_MAT.NOTA_SAIDA N "
            "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
            "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "WHERE N.CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R') "
            "AND N.ID_NOTA_FISCAL IS NOT NULL%1 "
            "AND (NVL(C.CGC, C.CNPJ) IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
            "  OR C.CGC_MATRIZ IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
            "  OR F.CGC IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)) ORDER BY N.SERIE")
            .arg(serie),
        8, 3);
    if (!id.isValid() || id.isNull()) return;
    preencheReferencia(id);
}

void TF_Nota_Avulsa_Detalhe::NotaReferenciadaExit() {
    if (!editando()) return;
    // Without a number there is no referenced note, so its id and date go too. The species and
    // series stay as they are.
    if (vazio(nota.fieldByName("NUMERO_NOTA_REFERENCIADA"))) {
        nota.fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
        nota.fieldByName("DATA_EMISSAO_REFERENCIADA").clear();
        return;
    }
    // A note number can repeat across species and series, so both are required before the search.
    if (vazio(nota.fieldByName("ESPECIE_REFERENCIADA"))) {
        ui::Dialogs::messageDlg(QStringLiteral("A espécie da nota de referência deve ser informada."),
                                ui::mtInformation, ui::mbOK);
        zelta::abort();
    }
    if (vazio(nota.fieldByName("SERIE_REFERENCIADA"))) {
        ui::Dialogs::messageDlg(QStringLiteral("A série da nota de referência deve ser informada."), ui::mtInformation,
                                ui::mbOK);
        zelta::abort();
    }
    // MAX without grouping returns one row even when nothing matches, so "not found" shows up as a
    // null value, tested below. If several notes share company, number, species and series, the
    // highest id wins: 345 over 120.
    const QVariant id =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4488*/ MAX(ID_NOTA_FISCAL) FROM ZELTA_MAT.NOTA_SAIDA WHERE "
                                         "CODIGO_EMPRESA = :E AND NOTA_SAIDA = :N "
                                         "AND ESPECIE = :ESP AND SERIE = :S"),
                          {{QStringLiteral("E"), nota.fieldByName("CODIGO_EMPRESA").value()},
                           {QStringLiteral("N"), nota.fieldByName("NUMERO_NOTA_REFERENCIADA").value()},
                           {QStringLiteral("ESP"), nota.fieldByName("ESPECIE_REFERENCIADA").asString()},
                           {QStringLiteral("S"), nota.fieldByName("SERIE_REFERENCIADA").asString()}});
    if (id.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nota de Referência não encontrada!"), ui::mtInformation, ui::mbOK);
        edNotaRef->setFocus();
        zelta::abort();
    }
    preencheReferencia(id);
}

void TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick() {
    edCupom->clear();
    const QString pdv = nota.fieldByName("CODIGO_PDV").asString().trimmed();
    // A code of 0 is treated like a blank one, as in CupomExit. The search itself uses
    // SEQUENCIAL_PDV, which PdvExit derived from this code.
    if (pdv.isEmpty() || pdv == u"0") {
        ui::Dialogs::messageBox(QStringLiteral("Informe o PDV para realizar a pesquisa dos cupons!"), caption(),
                                ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // The date is the lower bound of the list, not an exact match, so coupons issued on later days
    // appear as well.
    if (nota.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Informe a data de emissão realizar a pesquisa dos cupons!"), caption(),
                                ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // 6 is the "Id Nota" column of kSqlCupons. CupomExit reads the same column as field 5,
    // counting from 0, so moving it affects both methods.
    const QVariant id =
        pesquisafrete::Pesquisa(cuponsComValores(numero(nota.fieldByName("SEQUENCIAL_PDV")),
                                                 nota.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").asDateTime()),
                                6, 3);
    if (!id.isValid() || id.isNull()) return;
    // The number stored for the coupon is the outgoing note's NOTA_SAIDA, read by the chosen id,
    // and not the number shown in the list.
    const QVariant numeroCupom = db::Query::scalar(
        QStringLiteral("SELECT /*PRG# 4488*/ NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :ID"),
        {{QStringLiteral("ID"), id}});
    preencheReferencia(id);
    campo("NUMERO_CUPOM_FISCAL").setValue(numeroCupom);
}

void TF_Nota_Avulsa_Detalhe::CupomKeyPress(QChar key) {
    // A typed digit means the coupon number is changing, so the note id found for the old number
    // is dropped. If it stayed, CupomExit would search for the new number under the old id and
    // could find nothing.
    if (key.isDigit() && editando()) nota.fieldByName("ID_NOTA_FISCAL_REFERENCIA").clear();
}

void TF_Nota_Avulsa_Detalhe::CupomExit() {
    if (!editando()) return;
    const QString cupom = nota.fieldByName("NUMERO_CUPOM_FISCAL").asString().trimmed();
    // A number of 0 would also switch off the number filter in kSqlCupons and match every coupon
    // from the date on, so it must not reach the query.
    if (cupom.isEmpty() || cupom == u"0") return;
    const QString pdv = nota.fieldByName("CODIGO_PDV").asString().trimmed();
    if (pdv.isEmpty() || pdv == u"0") {
        ui::Dialogs::messageBox(QStringLiteral("Informe o PDV para realizar a pesquisa do cupom!"), caption(),
                                ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (nota.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Informe a data de emissão realizar a pesquisa do cupom!"), caption(),
                                ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    db::Query c(DataBaseName());
    // An id still in the row narrows the search to that note, which settles the case of several
    // coupons sharing one number. With no id, the 0 leaves that filter off and the number alone
    // decides.
    c.open(QString::fromUtf8(kSqlCupons),
           {{QStringLiteral("PDV"), nota.fieldByName("SEQUENCIAL_PDV").value()},
            {QStringLiteral("DATA"), nota.fieldByName("DATA_EMISSAO_CUPOM_FISCAL").value()},
            {QStringLiteral("NUMERO"), numero(nota.fieldByName("NUMERO_CUPOM_FISCAL"))},
            {QStringLiteral("ID"), numero(nota.fieldByName("ID_NOTA_FISCAL_REFERENCIA"))}});
    const int linhas = c.rowCount();
    if (linhas == 0) {
        ui::Dialogs::messageBox(
            QStringLiteral("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"),
            caption(), ui::MB_OK | ui::MB_ICONINFORMATION);
        // The number is cleared so that one matching no coupon does not stay in the row. The exit
        // then ends normally, without an abort.
        nota.fieldByName("NUMERO_CUPOM_FISCAL").clear();
        return;
    }
    if (linhas == 1) {
        c.first();
        // Kept aside and written back after the reference is filled, so the row ends up with the
        // number the user entered.
        const QVariant numeroCupom = nota.fieldByName("NUMERO_CUPOM_FISCAL").value();
        preencheReferencia(c.field(5).value());
        nota.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numeroCupom);
        return;
    }
    ui::Dialogs::messageBox(QStringLiteral("Foram encontrados ") + QString::number(linhas) +
                                QStringLiteral(" Cupons Fiscais com o número informado!"),
                            caption(), ui::MB_OK | ui::MB_ICONINFORMATION);
    // Several matches cannot be settled here, so the user picks from the full lookup. That list is
    // not limited to the typed number: it shows all coupons of the point of sale from the date on.
    // If it is closed without a choice, the number stays empty.
    nota.fieldByName("NUMERO_CUPOM_FISCAL").clear();
    btnPesquisaCupomClick();
}

} // namespace zelta
