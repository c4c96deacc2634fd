/*
 * Shows one fiscal note with its stored events, searches for new ones and exports their XML.
 * ConsultaEventosNFe opens both queries for a note and shows the window modally. The search button
 * asks the manager or the NF-e component, depending on the company's messenger, inserts events not
 * yet stored and reopens the grid; both searches read the note from the open Q_NFe. A search that
 * ends early shows its message and raises Abort, which the button handler swallows. Ticks in the
 * grid live in cached updates and pick the rows to export.
 */
#include "fiscalnotes/U_Consultar_Eventos_NFe.h"
#include "platform/db/MarkRows.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "fiscalnotes/U_EventosNFe.h"
#include "frame/C_DetailGridBase.h"
#include "frame/LibraryFrame.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QUrl>

namespace zelta {

namespace {

// The note once, whatever the firm's country: the branch for 5860 and the
// branch for every other code read the same columns.
const char* const kRamoNFe = R"(SELECT N.*, E.CGC CNPJ_EMIT,
       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END TIPO,
       SUBSTR(ZELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NF'), 1, 100) SITUACAO_NOTA,
       SUBSTR(ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,
       N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') PROTOCOLO_AUTORIZACAO,
       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')
         PROTOCOLO_CANCELAMENTO_NOTA
  FROM ZELTA_NFE.NOTA_FISCAL N
  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
   AND %1 (SELECT 1 FROM ZELTA.CONFIG_ZELTA C WHERE C.CODIGO_PAIS_EMPRESA = 5860))";

// The two branches have opposite conditions on CONFIG_ZELTA, so just one of them returns the note
// and UNION ALL cannot double it. Both carry the same :ID_NOTA_FISCAL, set by name in
// ConsultaEventosNFe. Decoding as UTF-8 matters for the accented 'Saída' in the text.
QString sqlNFe() {
    const QString ramo = QString::fromUtf8(kRamoNFe);
    return ramo.arg(QStringLiteral("NOT EXISTS")) + QStringLiteral("\nUNION ALL\n") +
           ramo.arg(QStringLiteral("EXISTS"));
}

// CHECK_EVENTO is a constant 0, not a stored column, so rows come unticked from each reopening.
const char* const kSqlEventos =
    R"(SELECT 0 CHECK_EVENTO, ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, DATA_HORA, TIPO,
       PROTOCOLO, SITUACAO, MOTIVO, XML
  FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS
 WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY ID_NOTA_FISCAL_EVENTOS)";

// The host is lowered here so that the "http" prefix test in LocalizarEventosManager also
// recognises one stored in capitals.
const char* const kSqlParametros =
    R"(SELECT P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,
       P.EDOC_DELIMITADOR, ZELTA.SO_NUMERO(E.CGC) CNPJ
  FROM ZELTA_NFE.PARAMETROS P
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kSqlInsereEvento =
    R"(INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL,
  HANDLE_EDOC, DATA_HORA, TIPO, PROTOCOLO, SITUACAO, MOTIVO, XML)
VALUES (ZELTA_NFE.SQ_NOTA_FISCAL_EVENTOS.NEXTVAL, :ID_NOTA_FISCAL, :HANDLE_EDOC, :DATA_HORA, :TIPO, :PROTOCOLO, :SITUACAO,
  :MOTIVO, :XML))";

// Order matters: the constructor turns the first entry into the tick column.
const ui::ColumnSpec kColunas[] = {
    {"DBGrid1Check", "CHECK_EVENTO", "", 24},        {"DBGrid1DataHora", "DATA_HORA", "Data Hora", 130},
    {"DBGrid1Evento", "TIPO", "Evento", 140},        {"DBGrid1Protocolo", "PROTOCOLO", "Protocolo", 120},
    {"DBGrid1Situacao", "SITUACAO", "Situação", 80}, {"DBGrid1Retorno", "MOTIVO", "Retorno SEFAZ", 260},
};

// A search's refusal: its message, and the search ends.
[[noreturn]] void Encerra(const QString& texto, ui::MsgDlgType tipo) {
    // The message comes before the raise because B_ImprimeClick drops the Abort in silence;
    // without it the search would end with no explanation.
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

// Stores one event without checking for a duplicate: both callers ask existe first. handle and
// data may be null variants, as the component search has no handle and may meet an unreadable
// date.
void insereEvento(const QVariant& nota, const QVariant& handle, const QVariant& data, const QString& tipo,
                  const QString& protocolo, const QString& situacao, const QString& motivo, const QString& xml) {
    db::Query q(DataBaseName(), QStringLiteral("Q_InsereEvento"));
    q.sql().setText(QString::fromUtf8(kSqlInsereEvento));
    q.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(nota);
    q.paramByName(QStringLiteral("HANDLE_EDOC")).setValue(handle);
    q.paramByName(QStringLiteral("DATA_HORA")).setValue(data);
    q.paramByName(QStringLiteral("TIPO")).setAsString(tipo);
    q.paramByName(QStringLiteral("PROTOCOLO")).setAsString(protocolo);
    q.paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
    q.paramByName(QStringLiteral("MOTIVO")).setAsString(motivo);
    q.paramByName(QStringLiteral("XML")).setAsString(xml);
    q.execSql();
}

// coluna goes into the SQL text as it is, so it must be a column name fixed in the code, as in the
// two calls below; nota and valor travel as parameters.
bool existe(const char* coluna, const QVariant& nota, const QVariant& valor) {
    return db::Query::scalar(
               QStringLiteral(
                   "SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :N AND %1 = :V")
                   .arg(QString::fromLatin1(coluna)),
               {{QStringLiteral("N"), nota}, {QStringLiteral("V"), valor}}, 0)
               .toInt() > 0;
}

} // namespace

TF_Consultar_Eventos_NFe::TF_Consultar_Eventos_NFe(QWidget* owner)
    : JanelaModelo(owner, FamiliaJanela::Cinco),
      Q_NFe(DataBaseName(), QStringLiteral("Q_NFe")),
      DS_NFe(QStringLiteral("DS_NFe"), &Q_NFe),
      Q_Eventos(DataBaseName(), QStringLiteral("Q_Eventos")),
      DS_Eventos(QStringLiteral("DS_Eventos"), &Q_Eventos) {
    setObjectName(QStringLiteral("F_Consultar_Eventos_NFe"));
    setCaption(QStringLiteral("Consultar Eventos NF-e"));
    Q_NFe.sql().setText(sqlNFe());
    Q_Eventos.sql().setText(QString::fromUtf8(kSqlEventos));
    // The ticks live in the window only: their statement writes nothing.
    auto* marcas = new db::UpdateSQL(QStringLiteral("Upd_Eventos"));
    marcas->modifySQL().setText(QStringLiteral("/* marcas da tela */"));
    Q_Eventos.setCachedUpdates(true);
    Q_Eventos.setUpdateObject(marcas);
    // destroyed is emitted from the QObject destructor, after this window's own members are gone,
    // so Q_Eventos has stopped using marcas by the time it is deleted.
    connect(this, &QObject::destroyed, [marcas] { delete marcas; });

    // The captions, not the variable names, tell the roles: B_Visualiza closes the window,
    // B_Imprime searches for events and B_Exportar saves XML files.
    B_Visualiza =
        AdicionaBotao(QStringLiteral("B_Visualiza"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Localizar"),
                              QStringLiteral("Localizar eventos da NF-e"));
    B_Exportar = AdicionaBotao(QStringLiteral("B_Exportar"), QStringLiteral("&Baixar XML"),
                               QStringLiteral("Baixar e exportar o arquivo XML"));

    auto* cabecalho = new QWidget(this);
    auto* g = new QGridLayout(cabecalho);
    const std::pair<const char*, const char*> kCampos[] = {
        {"ID", "ID_NOTA_FISCAL"},
        {"Tipo", "TIPO"},
        {"Documento", "NUMERO_DOCUMENTO"},
        {"Chave de Acesso", "CHAVE_ACESSO"},
        {"Entidade", "ID_ENTIDADE_DEST"},
        {"Razão Social", "DEST_NOME"},
        {"Data Emissão", "DATA_EMISSAO"},
        {"Valor", "VALOR_TOTAL"},
        {"Situação", "SITUACAO_NOTA"},
        {"Modo", "MODO"},
        // The note's own PROTOCOLO column would hide the protocol and its date.
        {"Protocolo", "PROTOCOLO_AUTORIZACAO"},
        {"Feito por", "USUARIO_CRIACAO"},
    };
    int linha = 0;
    for (const auto& [legenda, campo] : kCampos) {
        auto* t = new ui::DBText(QStringLiteral("txt") + QString::fromLatin1(campo), cabecalho);
        t->setDataSource(&DS_NFe);
        t->setDataField(QString::fromLatin1(campo));
        // Two fields to a row: index 5, "Razão Social", gives row 2 with its label in column 2 and
        // its text in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(legenda), cabecalho), linha / 2, (linha % 2) * 2);
        g->addWidget(t, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    }
    ClientLayout()->addWidget(cabecalho);
    auto* cancelamento = new QGroupBox(QStringLiteral(" Cancelamento "), this);
    cancelamento->setObjectName(QStringLiteral("GroupBoxCancelamento"));
    auto* gc = new QGridLayout(cancelamento);
    const std::pair<const char*, const char*> kCancelamento[] = {
        {"Protocolo", "PROTOCOLO_CANCELAMENTO_NOTA"},
        {"Feito por", "USUARIO_CANCELAMENTO"},
    };
    int coluna = 0;
    for (const auto& [legenda, campo] : kCancelamento) {
        auto* t = new ui::DBText(QStringLiteral("txtCancelamento") + QString::fromLatin1(campo), cancelamento);
        t->setDataSource(&DS_NFe);
        t->setDataField(QString::fromLatin1(campo));
        // One row of four columns: coluna advances twice per field, so labels take 0 and 2 and
        // texts 1 and 3.
        gc->addWidget(new QLabel(QString::fromUtf8(legenda), cancelamento), 0, coluna++);
        gc->addWidget(t, 0, coluna++);
    }
    ClientLayout()->addWidget(cancelamento);
    auto* grupo = new QGroupBox(QStringLiteral(" Eventos vinculados à NF-e  "), this);
    auto* gl = new QVBoxLayout(grupo);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), grupo);
    // Rows in the library's alternating colours.
    DBGrid1->setStyles(EstiloGrade());
    DBGrid1->setDataSource(&DS_Eventos);
    const QList<ui::GridColumn*> colunas = DBGrid1->addColumns(kColunas);
    colunas.first()->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    gl->addWidget(DBGrid1, 1);
    auto* marcacao = new QHBoxLayout;
    btnInverter = new ui::SpeedButton(QStringLiteral("btnInverter"), QStringLiteral("Inverter"), grupo,
                                      QStringLiteral("Inverter Seleção"));
    btnDesmarcar = new ui::SpeedButton(QStringLiteral("btnDesmarcar"), QStringLiteral("Desmarcar"), grupo,
                                       QStringLiteral("Desmarcar Todos"));
    btnSelecionar = new ui::SpeedButton(QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar"), grupo,
                                        QStringLiteral("Selecionar Todos"));
    for (QWidget* w : {btnInverter, btnDesmarcar, btnSelecionar}) marcacao->addWidget(w);
    marcacao->addStretch(1);
    gl->addLayout(marcacao);
    ClientLayout()->addWidget(grupo, 1);

    ui::bindClick(B_Visualiza, this, &TF_Consultar_Eventos_NFe::B_VisualizaClick);
    ui::bindClick(B_Imprime, this, &TF_Consultar_Eventos_NFe::B_ImprimeClick);
    ui::bindClick(B_Exportar, this, &TF_Consultar_Eventos_NFe::B_ExportarClick);
    ui::bindClick(btnInverter, this, &TF_Consultar_Eventos_NFe::btnInverterClick);
    ui::bindClick(btnDesmarcar, this, &TF_Consultar_Eventos_NFe::btnDesmarcarClick);
    ui::bindClick(btnSelecionar, this, &TF_Consultar_Eventos_NFe::btnSelecionarClick);
    resize(820, 520);
    fireCreate();
}

// Opens both queries for the note and blocks until the window closes. The handlers rely on Q_NFe
// being open, since the key, the company and the note's id are read from it.
void TF_Consultar_Eventos_NFe::ConsultaEventosNFe(double id_nota_fiscal) {
    Q_NFe.close();
    Q_NFe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsFloat(id_nota_fiscal);
    Q_NFe.open();
    if (db::Field* v = Q_NFe.findField(QStringLiteral("VALOR_TOTAL")))
        ui::setValueKind(*v, ui::ValueKind::Money);
    Q_Eventos.close();
    Q_Eventos.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsFloat(id_nota_fiscal);
    ReabreEventos();
    showModal();
}

// Runs the events query again with the parameter already set, which shows rows just inserted and
// drops the ticks. The display format is applied after each opening.
void TF_Consultar_Eventos_NFe::ReabreEventos() {
    Q_Eventos.close();
    Q_Eventos.open();
    if (db::Field* d = Q_Eventos.findField(QStringLiteral("DATA_HORA")))
        d->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

QString TF_Consultar_Eventos_NFe::Chave() const {
    return Q_NFe.fieldByName("CHAVE_ACESSO").asString().trimmed();
}

void TF_Consultar_Eventos_NFe::FormShow(QObject* sender) {
    JanelaModelo::FormShow(sender);
    // A click on the search button switches it off and this turns it on again, so each showing of
    // the window allows one search.
    B_Imprime->setEnabled(true);
}

void TF_Consultar_Eventos_NFe::B_VisualizaClick(QObject*) {
    Q_NFe.close();
    Q_Eventos.close();
    close();
}

void TF_Consultar_Eventos_NFe::B_ImprimeClick(QObject*) {
    B_Imprime->setEnabled(false);
    QString mensageiro;
    // The note's company decides the route: messenger "N" goes to the NF-e component, other values
    // go to the manager.
    RetornaMensageiroEmpresa(Q_NFe.fieldByName("CODIGO_EMPRESA").asInteger(), mensageiro);
    // Only Abort is swallowed here; other exceptions, such as one from a failed insert, go on to
    // the caller.
    try {
        if (mensageiro == QLatin1String("N"))
            LocalizarEventosComponente();
        else
            LocalizarEventosManager();
    } catch (const Abort&) {
        // The search told the clerk why it ended.
    }
}

void TF_Consultar_Eventos_NFe::LocalizarEventosManager() {
    ui::BusyCursor espera;
    db::Query p(DataBaseName(), QStringLiteral("Q_ParametrosEDoc"));
    p.open(QString::fromUtf8(kSqlParametros), {{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
    // A missing parameter row reads as empty values, so the first check below stops the search
    // with the host message.
    const auto valor = [&p](const char* c) { return p.isEmpty() ? QString() : p.fieldByName(c).asString(); };
    const std::pair<const char*, const char*> kExigidos[] = {
        {"XML_HOST", "Atenção! Host não configurado!"},   {"XML_PORTA", "Atenção! Porta não configurada!"},
        {"XML_GRUPO", "Atenção! Grupo não configurado!"}, {"XML_USUARIO", "Atenção! Usuario não configurado!"},
        {"XML_SENHA", "Atenção! Senha não configurada!"}, {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
    };
    // Stops at the first missing setting, in the order of the table. The delimiter is among them
    // because e_delimitador.at(0) further down needs at least one character.
    for (const auto& [coluna, aviso] : kExigidos)
        if (valor(coluna).isEmpty()) Encerra(QString::fromUtf8(aviso), ui::mtWarning);
    e_delimitador = valor("EDOC_DELIMITADOR");
    const QString host = valor("XML_HOST").trimmed();
    ServerURL =
        (host.startsWith(QLatin1String("http")) ? host : QStringLiteral("http://") + host) + u':' + valor("XML_PORTA");

    net::HttpClient http;
    http.setRaiseHttpErrors(true);
    // The password travels in the cookie only; the client keeps secret headers out of its log.
    http.setHeader(
        "Cookie",
        (QStringLiteral("ManagerAPIWeb=cnpj=") + valor("CNPJ") + QStringLiteral("&grupo=") + valor("XML_GRUPO") +
         QStringLiteral("&usuario=") + valor("XML_USUARIO") + QStringLiteral("&senha=") + valor("XML_SENHA") + u';')
            .toUtf8(),
        true);
    QString resposta;
    try {
        // The order of Campos fixes the columns of the reply: handle is r[0], datahoraevento r[1],
        // and so on to xmldestinatario at r[6]. If one changes, the indexes in the loop below must
        // change too.
        resposta = http.get(ServerURL +
                            QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,"
                                           "situacao,motivo,xmldestinatario&Visao=TspdVWEventos&Filtro=chavenota=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(Chave())))
                       .text();
    } catch (const std::exception& e) {
        Encerra(QStringLiteral("Erro ao executar consulta:") + u'\n' + ui::exceptionMessage(e), ui::mtError);
    }
    // Errors can also come in the text of a successful HTTP reply, so the body is searched as
    // well. This test precedes the "Nenhum registro encontrado" one, so a reply holding both
    // counts as an error.
    if (resposta.contains(QLatin1String("EXCEPTION")))
        Encerra(QStringLiteral("Ocorreu um erro ao executar consulta: ") + u'"' + resposta + u'"', ui::mtWarning);
    if (resposta.contains(QLatin1String("Nenhum registro encontrado")))
        Encerra(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation);

    const QVariant nota = Q_NFe.fieldByName("ID_NOTA_FISCAL").value();
    const QList<QStringList> registros = RegistrosEventosManager(resposta, e_delimitador.at(0));
    // The events of one search are stored together or not at all.
    ExecutaNaTransacao(Q_Eventos.database(), [&] {
        for (const QStringList& r : registros) {
            // A row of fewer than seven fields is skipped, while a handle that is not a whole
            // number raises and undoes the events inserted before it.
            if (r.size() < 7) continue;
            bool ok = false;
            const qlonglong handle = r[0].trimmed().toLongLong(&ok);
            if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(r[0]));
            // The handle identifies the event within the note, so repeating a search skips what an
            // earlier one stored.
            if (existe("HANDLE_EDOC", nota, handle)) continue;
            const QString dh = r[1];
            // Year, month and day are read from positions 0-3, 5-6 and 8-9, whatever the
            // separators are. The rest of the text is ignored and, as QTime() is invalid, the
            // event is stored at midnight.
            const QDate data(dh.mid(0, 4).toInt(), dh.mid(5, 2).toInt(), dh.mid(8, 2).toInt());
            if (!data.isValid()) throw Exception(QStringLiteral("'%1' não é uma data válida").arg(dh));
            QString xml = r[6];
            // Cuts the CDATA wrapping, so that the bare XML is stored and later exported.
            xml.remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
            insereEvento(nota, handle, QDateTime(data, QTime()), r[2], r[3], r[4], r[5], xml);
        }
    });
    ReabreEventos();
}

// Asks the NF-e component of the note's company and reads the events out of its reply. Unlike the
// manager search it has no handle, so the protocol tells stored events from new ones.
void TF_Consultar_Eventos_NFe::LocalizarEventosComponente() {
    ui::BusyCursor espera;
    TRetEventos eventos;
    try {
        const std::unique_ptr<IComponenteNFeEntrada> nfe =
            CriarComponenteNFeEntrada(Q_NFe.fieldByName("CODIGO_EMPRESA").asInteger());
        LerRetornoEventosNFe(nfe->ConsultarNF(Chave()), eventos);
    } catch (const Abort&) {
        // Passed on before the general handler can turn it into an error message.
        throw;
    } catch (const std::exception& e) {
        Encerra(QStringLiteral("Erro ao executar consulta:") + u'\n' + ui::exceptionMessage(e), ui::mtError);
    }
    if (eventos.Eventos.isEmpty()) Encerra(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation);
    const QVariant nota = Q_NFe.fieldByName("ID_NOTA_FISCAL").value();
    // The texts are joined once and the same block is stored with each new event, so the export of
    // one event holds the whole block.
    const QString xml = eventos.Xml.join(u'\n');
    ExecutaNaTransacao(Q_Eventos.database(), [&] {
        for (const TRecEvento& e : eventos.Eventos) {
            if (existe("PROTOCOLO", nota, e.protocolo)) continue;
            // A date that does not fit the day-first format is stored as null instead of stopping
            // the search; the manager route raises on a bad date.
            const QDateTime quando = QDateTime::fromString(e.data, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            insereEvento(nota, QVariant(), quando.isValid() ? QVariant(quando) : QVariant(), e.evento, e.protocolo,
                         e.situacao, e.retorno, xml);
        }
    });
    ReabreEventos();
}

// The three marking buttons end here. CHECK_EVENTO changes in the cached rows, so the marks last
// until Q_Eventos is reopened.
void TF_Consultar_Eventos_NFe::Marcar(Marca marca) {
    db::markRows(Q_Eventos, QStringLiteral("CHECK_EVENTO"), marca == Marca::Todos    ? db::Mark::On
                                                       : marca == Marca::Nenhum ? db::Mark::Off
                                                                                : db::Mark::Invert);
}

void TF_Consultar_Eventos_NFe::btnInverterClick(QObject*) { Marcar(Marca::Inverte); }
void TF_Consultar_Eventos_NFe::btnDesmarcarClick(QObject*) { Marcar(Marca::Nenhum); }
void TF_Consultar_Eventos_NFe::btnSelecionarClick(QObject*) { Marcar(Marca::Todos); }

// Saves the XML of the ticked rows into a chosen folder, one file per event. Cancelling the choice
// ends it without a message.
void TF_Consultar_Eventos_NFe::B_ExportarClick(QObject*) {
    QString pasta;
    if (!ui::Dialogs::selectDirectory(QStringLiteral("Selecione a pasta"), pasta) || pasta.isEmpty()) return;
    // Every part of the name is cleaned: the type comes from the reply.
    const QString chave = ParteNomeArquivo(Chave());
    int salvos = 0;
    // Remembered because the loop moves the grid's own query. The guard puts the row back and
    // switches the controls on again when the block ends, also after a failed write, and before
    // the question about opening the folder.
    const int atual = Q_Eventos.recNo();
    Q_Eventos.disableControls();
    {
        const auto volta = qScopeGuard([&] {
            Q_Eventos.setRecNo(atual);
            Q_Eventos.enableControls();
        });
        for (Q_Eventos.first(); !Q_Eventos.eof(); Q_Eventos.next()) {
            if (Q_Eventos.fieldByName("CHECK_EVENTO").asInteger() != 1) continue;
            const db::Field& xml = Q_Eventos.fieldByName("XML");
            // A ticked event without XML is passed over and does not count in salvos.
            if (xml.isNull()) continue;
            // The event id keeps names apart: two "CCE" events with ids 41 and 42 end in
            // _CCE_41.xml and _CCE_42.xml, so neither overwrites the other.
            const QString nome =
                chave + u'_' + ParteNomeArquivo(Q_Eventos.fieldByName("TIPO").asString()) + u'_' +
                ParteNomeArquivo(Q_Eventos.fieldByName("ID_NOTA_FISCAL_EVENTOS").asString()) +
                QStringLiteral(".xml");
            // Whole or not at all: a full disk is told, never reported saved over an empty file.
            try {
                core::writeFileWhole(QDir(pasta).filePath(nome), xml.asString().toUtf8());
            } catch (const Exception& e) {
                // With nothing saved the error goes on unchanged. If the third file fails, the
                // clerk reads "2 arquivo(s) gravado(s) antes da falha." before it, since the first
                // two stay in the folder.
                if (salvos == 0) throw;
                throw Exception(QStringLiteral("%1 arquivo(s) gravado(s) antes da falha. %2").arg(salvos).arg(e.message()));
            }
            ++salvos;
        }
    }
    if (salvos > 0 &&
        ui::Dialogs::messageDlg(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"),
                                ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
        AbreArquivo(pasta);
}

// Registers how to create the window. One object serves as the window and as its
// IConsultaEventosNFe side, so a caller can use it through the interface without naming this
// class.
void RegistraConsultaEventosNFeNotex() {
    RegistraConsultaEventosNFe([]() {
        auto* janela = zelta::Application->createForm<TF_Consultar_Eventos_NFe>();
        return JanelaCriada<IConsultaEventosNFe>{janela, janela};
    });
}

} // namespace zelta
