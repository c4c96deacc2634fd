// The MDF-e component's road: the manifest's TX2 records converted to the
// MDF-e 3.00 XML with its road modal, and signed.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Chave.h"
#include "edoc/ComponentesFiscais_TX2.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDir>
#include <QFile>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace zelta {

namespace {

// Turns a TX2 manifest into MDF-e XML, signs it, sends it and asks for its situation.
// ConverterTx2ParaXml regroups the road modal's records with reuneModal, writes them through the
// tables that tabela finds by group name, then checks keys, trims bank data and adds the QR code.
// AssinarMDFe signs that text and EnviarMDFeSincrono refuses it unsigned, so the order is convert,
// sign, send. Sending and consulting meet in guardaMDFeProcessado; what links them is the copy
// kept under a path made from the access key, so a later consultation can still join the manifest
// to its protocol.
const QString kNsMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
// The version of the road modal's own layout that MDF-e 3.00 carries.
const QString kVersaoModal = QStringLiteral("3.00");

// --- Where each TX2 field goes (tables as ComponentesFiscais_TX2.h reads them) -------------
//
// The manifest's groups all follow its header record; the road modal's
// groups (CIOT, drivers, trailers, toll vouchers, hiring parties, freight
// payments) are moved under the modal's record before writing, and the
// freight components and instalments under their payment.

const char* const kTabelaMDFe = R"(
versao_2 @versao
id_3 @Id
cUF_5 ide/cUF
tpAmb_6 ide/tpAmb
tpEmit_7 ide/tpEmit
tpTransp_20 ide/tpTransp
mod_8 ide/mod
serie_9 ide/serie
nMDF_10 ide/nMDF
cMDF_11 ide/cMDF
cDV_12 ide/cDV
modal_13 ide/modal
dhEmi_14 ide/dhEmi
tpEmis_15 ide/tpEmis
procEmi_16 ide/procEmi
verProc_17 ide/verProc
UFIni_18 ide/UFIni
UFFim_19 ide/UFFim
*infMunCarrega ide/infMunCarrega
*infPercurso ide/infPercurso
CNPJ_26 emit/CNPJ
IE_27 emit/IE
xNome_28 emit/xNome
xFant_29 emit/xFant
xLgr_31 emit/enderEmit/xLgr
nro_32 emit/enderEmit/nro
xCpl_33 emit/enderEmit/xCpl
xBairro_34 emit/enderEmit/xBairro
cMun_35 emit/enderEmit/cMun
xMun_36 emit/enderEmit/xMun
CEP_37 emit/enderEmit/CEP
UF_38 emit/enderEmit/UF
fone_39 emit/enderEmit/fone
email_40 emit/enderEmit/email
versaoModal_42 -
*Rodo infModal/rodo
*infMunDescarga infDoc/infMunDescarga
*seg seg
tpCarga_200 prodPred/tpCarga
xProd_201 prodPred/xProd
cEAN_202 prodPred/cEAN
NCM_203 prodPred/NCM
CEP_204 prodPred/infLotacao/infLocalCarrega/CEP
CEP_207 prodPred/infLotacao/infLocalDescarrega/CEP
qCTe_69 tot/qCTe
qCT_70 -
qNFe_71 tot/qNFe
qNF_72 -
vCarga_73 tot/vCarga
cUnid_74 tot/cUnid
qCarga_75 tot/qCarga
*lacres lacres
infAdFisco_79 infAdic/infAdFisco
infCpl_80 infAdic/infCpl
CNPJ_179 infRespTec/CNPJ
xContato_180 infRespTec/xContato
email_181 infRespTec/email
fone_182 infRespTec/fone
idCSRT_183 infRespTec/idCSRT
hashCSRT_184 infRespTec/hashCSRT
)";
const char* const kTabelaMunCarrega = R"(
cMunCarrega_21 cMunCarrega
xMunCarrega_22 xMunCarrega
)";
const char* const kTabelaPercurso = R"(
UFPer_24 UFPer
)";
// Electronic documents alone have a line here: the paper groups infCT and infNF are refused by
// reuneModal before the writer looks at this table.
const char* const kTabelaMunDescarga = R"(
cMunDescarga_46 cMunDescarga
xMunDescarga_47 xMunDescarga
*infCTe infCTe
*infNFe infNFe
)";
const char* const kTabelaInfCTe = R"(
chCTe_49 chCTe
)";
const char* const kTabelaInfNFe = R"(
chNFe_58 chNFe
SegCodBarra_59 SegCodBarra
)";
const char* const kTabelaLacres = R"(
nLacre_77 nLacre
)";
// The starred groups here are the six names in kDoModal, which reuneModal moves under Rodo. A new
// modal group needs a line here and its name there; with the line alone it would stay beside Rodo,
// where kTabelaMDFe has no place for it.
const char* const kTabelaRodo = R"(
RNTRC_rodo_2 infANTT/RNTRC
*INFCIOT infANTT/infCIOT
*disp infANTT/valePed/disp
CATEGCOMBVEIC_RODO_213 infANTT/valePed/categCombVeic
*INFCONTRATANTE infANTT/infContratante
*infPag infANTT/infPag
cInt_rodo_5 veicTracao/cInt
placa_rodo_6 veicTracao/placa
tara_rodo_7 veicTracao/tara
capKG_rodo_8 veicTracao/capKG
capM3_rodo_9 veicTracao/capM3
CPF_rodo_28 veicTracao/prop/CPF
CNPJ_rodo_29 veicTracao/prop/CNPJ
RNTRC_rodo_11 veicTracao/prop/RNTRC
xNome_rodo_30 veicTracao/prop/xNome
IE_rodo_31 veicTracao/prop/IE
UF_rodo_32 veicTracao/prop/UF
tpProp_33 veicTracao/prop/tpProp
*condutor veicTracao/condutor
tpRod_rodo_34 veicTracao/tpRod
tpCar_rodo_35 veicTracao/tpCar
UF_rodo_36 veicTracao/UF
*veicReboque veicReboque
)";
const char* const kTabelaCiot = R"(
CIOT_rodo_3 CIOT
CNPJ_rodo_161 CNPJ
)";
const char* const kTabelaCondutor = R"(
xNome_rodo_13 xNome
CPF_rodo_14 CPF
)";
const char* const kTabelaReboque = R"(
cInt_rodo_16 cInt
placa_rodo_17 placa
tara_rodo_18 tara
capKG_rodo_19 capKG
capM3_rodo_20 capM3
CPF_rodo_37 prop/CPF
CNPJ_rodo_38 prop/CNPJ
RNTRC_rodo_22 prop/RNTRC
xNome_rodo_39 prop/xNome
IE_rodo_40 prop/IE
UF_rodo_41 prop/UF
tpProp_42 prop/tpProp
tpCar_rodo_43 tpCar
UF_rodo_44 UF
)";
const char* const kTabelaDisp = R"(
CNPJForn_rodo_25 CNPJForn
CNPJPg_rodo_26 CNPJPg
nCompra_rodo_27 nCompra
vValePed_rodo_71 vValePed
tpValePed_rodo_212 tpValePed
)";
const char* const kTabelaContratante = R"(
xNome_210 xNome
CPF_rodo_172 CPF
CNPJ_rodo_173 CNPJ
idEstrangeiro_211 idEstrangeiro
NroContrato_219 infContrato/NroContrato
vContratoGlobal_220 infContrato/vContratoGlobal
)";
// Comp and infPrazo become children of the payment in reuneModal, since TX2 writes them after it.
// The infBanc fields may leave here with more than one form of payment data; ConverterTx2ParaXml
// cuts them down to one afterwards.
const char* const kTabelaInfPag = R"(
xnome_185 xNome
CPF_186 CPF
CNPJ_187 CNPJ
idEstrangeiro_188 idEstrangeiro
*Comp Comp
vContrato_189 vContrato
indAltoDesemp_214 indAltoDesemp
indPag_190 indPag
vAdiant_216 vAdiant
indAntecipaAdiant_217 indAntecipaAdiant
*infPrazo infPrazo
tpAntecip_218 tpAntecip
codBanco_191 infBanc/codBanco
codAgencia_192 infBanc/codAgencia
CNPJIPEF_193 infBanc/CNPJIPEF
PIX_215 infBanc/PIX
)";
const char* const kTabelaComp = R"(
tpComp_194 tpComp
vComp_195 vComp
xComp_196 xComp
)";
const char* const kTabelaPrazo = R"(
nParcela_197 nParcela
dVenc_198 dVenc
vParcela_199 vParcela
)";
const char* const kTabelaSeguro = R"(
respSeg_153 infResp/respSeg
CNPJ_154 infResp/CNPJ
xSeg_156 infSeg/xSeg
CNPJ_157 infSeg/CNPJ
nApol_158 nApol
*NAVER /
)";
const char* const kTabelaAverbacao = R"(
nAver_159 nAver
)";

using componentes::montaTabela;
using componentes::TRegistro;
using componentes::TTabela;

// Finds a group's table in any letter case, so INFCIOT and infCIOT both reach the key "infciot";
// keys added here must be lower case. An unknown group gives null. The map is built on the first
// call and not changed later, so the pointers handed out stay valid.
const TTabela* tabela(const QString& grupo) {
    static const QHash<QString, TTabela> tabelas = {
        {QStringLiteral("envimdfe"), montaTabela(kTabelaMDFe)},
        {QStringLiteral("infmuncarrega"), montaTabela(kTabelaMunCarrega)},
        {QStringLiteral("infpercurso"), montaTabela(kTabelaPercurso)},
        {QStringLiteral("infmundescarga"), montaTabela(kTabelaMunDescarga)},
        {QStringLiteral("infcte"), montaTabela(kTabelaInfCTe)},
        {QStringLiteral("infnfe"), montaTabela(kTabelaInfNFe)},
        {QStringLiteral("lacres"), montaTabela(kTabelaLacres)},
        {QStringLiteral("rodo"), montaTabela(kTabelaRodo)},
        {QStringLiteral("infciot"), montaTabela(kTabelaCiot)},
        {QStringLiteral("condutor"), montaTabela(kTabelaCondutor)},
        {QStringLiteral("veicreboque"), montaTabela(kTabelaReboque)},
        {QStringLiteral("disp"), montaTabela(kTabelaDisp)},
        {QStringLiteral("infcontratante"), montaTabela(kTabelaContratante)},
        {QStringLiteral("infpag"), montaTabela(kTabelaInfPag)},
        {QStringLiteral("comp"), montaTabela(kTabelaComp)},
        {QStringLiteral("infprazo"), montaTabela(kTabelaPrazo)},
        {QStringLiteral("seg"), montaTabela(kTabelaSeguro)},
        {QStringLiteral("naver"), montaTabela(kTabelaAverbacao)},
    };
    const auto achada = tabelas.constFind(grupo.toLower());
    return achada == tabelas.cend() ? nullptr : &*achada;
}

bool eh(const TRegistro& r, const char* grupo) { return r.grupo.compare(QLatin1String(grupo), Qt::CaseInsensitive) == 0; }

// Puts the road modal's groups under the modal's record, and each freight
// payment's components and instalments under the payment they follow (the
// last one written before them). Raises for the groups layout 3.00 has no
// place for: paper documents, and components or instalments without a payment.
TRegistro reuneModal(TRegistro mdfe) {
    // Groups that belong inside the modal although TX2 writes them at the manifest's level. Comp
    // and infPrazo are not listed because they go one level deeper, under a payment.
    static const char* const kDoModal[] = {"INFCIOT", "condutor", "veicReboque", "disp", "INFCONTRATANTE", "infPag"};
    QList<TRegistro> proprios;
    QList<TRegistro> doModal;
    // Position of the Rodo record in proprios, -1 until one is met. An index is kept, not a
    // pointer, because later appends may reallocate the list.
    qsizetype rodo = -1;
    for (TRegistro& g : mdfe.filhos) {
        for (const TRegistro& d : g.filhos)
            if (eh(g, "infMunDescarga") && (eh(d, "infCT") || eh(d, "infNF")))
                throw Exception(QStringLiteral("O MDF-e no leiaute 3.00 não aceita documentos em papel (%1 em %2): "
                                               "informe o CT-e ou a NF-e do documento.")
                                    .arg(d.grupo, g.grupo));
        bool modal = false;
        for (const char* nome : kDoModal) modal = modal || eh(g, nome);
        // The last modal group met must be the payment itself. The sequence infPag, Comp, infPrazo
        // puts both under that infPag, while infPag, condutor, Comp raises, because the driver is
        // then the last group.
        if (eh(g, "Comp") || eh(g, "infPrazo")) {
            if (doModal.isEmpty() || !eh(doModal.last(), "infPag"))
                throw Exception(
                    QStringLiteral("TX2 do MDF-e: registro %1 sem o pagamento do frete (infPag) antes dele.").arg(g.grupo));
            doModal.last().filhos.append(std::move(g));
            continue;
        }
        if (modal) {
            doModal.append(std::move(g));
            continue;
        }
        // Taken before the append, when the size is still the position the record is about to get.
        // Modal groups may come before or after Rodo, as they are joined to it after the loop.
        if (eh(g, "Rodo")) rodo = proprios.size();
        proprios.append(std::move(g));
    }
    if (rodo < 0) throw Exception(QStringLiteral("TX2 do MDF-e sem o modal rodoviário (incluirRodo ... salvarRodo)."));
    // The groups go after the children Rodo already had and keep their TX2 order among themselves,
    // so drivers and trailers come out in the order they were given.
    proprios[rodo].filhos.append(doModal);
    mdfe.filhos = proprios;
    return mdfe;
}

using componentes::textoElemento;

} // namespace

// Gives back unsigned XML. The key checks read the finished DOM, because the columns have become
// the Id attribute and the ide fields by then.
QString TspdMDFe::ConverterTx2ParaXml(const QString& tx2) {
    const TRegistro mdfe = reuneModal(componentes::leTX2(tx2, QStringLiteral("enviMDFe"), QStringLiteral("MDF-e")));
    // A record without versao_2 passes and gets 3.00 further down; one that has the column must
    // read exactly 3.00.
    for (const auto& campo : mdfe.campos)
        if (campo.first.compare(QLatin1String("versao_2"), Qt::CaseInsensitive) == 0 && campo.second != u"3.00")
            throw Exception(
                QStringLiteral("MDF-e no leiaute %1 não é aceito: gere o MDF-e no leiaute 3.00.").arg(campo.second));
    QDomDocument doc;
    QDomElement raiz = doc.createElement(QStringLiteral("MDFe"));
    raiz.setAttribute(QStringLiteral("xmlns"), kNsMDFe);
    doc.appendChild(raiz);
    QDomElement inf = doc.createElement(QStringLiteral("infMDFe"));
    raiz.appendChild(inf);
    componentes::TEscritorTX2(doc, &tabela, QStringLiteral("3.00 do MDF-e")).escreve(mdfe, inf);
    if (inf.attribute(QStringLiteral("versao")).isEmpty()) inf.setAttribute(QStringLiteral("versao"), QStringLiteral("3.00"));
    // The Id is the prefix MDFe and 44 digits. The match comes before mid(4), so what is cut off
    // as the key is known to be those 44 digits.
    static const QRegularExpression formato(QStringLiteral("^MDFe[0-9]{44}$"));
    if (!formato.match(inf.attribute(QStringLiteral("Id"))).hasMatch())
        throw Exception(QStringLiteral("MDF-e sem chave de acesso (id_3) no TX2."));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(4);
    componentes::confereChavePropria(inf, chave, QStringLiteral("o MDF-e"), QStringLiteral("no MDF-e"), "nMDF", "cMDF");
    componentes::confereChavesReferenciadas(inf,
                                            {{"infCTe", "chCTe", {QStringLiteral("57")}, "CT-e transportado"},
                                             {"infNFe", "chNFe", {QStringLiteral("55")}, "NF-e transportada"},
                                             {"infMDFeTransp", "chMDFe", {QStringLiteral("58")}, "MDF-e transportado"}},
                                            QStringLiteral("do MDF-e ") + chave);
    // The payment's bank data is one of three in the layout: a PIX key, a
    // bank and agency, or a payment institution. The record may carry more
    // than one (the bank fields stay when the PIX note is not in force yet):
    // the PIX key wins, then the bank and agency.
    QDomNodeList bancos = doc.elementsByTagName(QStringLiteral("infBanc"));
    // The node list is live, but the loop takes out children of infBanc and not infBanc itself, so
    // the indexes hold. With PIX, codBanco and codAgencia present PIX alone stays; with codBanco,
    // codAgencia and CNPJIPEF the last one goes.
    for (int i = 0; i < bancos.size(); ++i) {
        QDomElement banco = bancos.at(i).toElement();
        QStringList fora;
        if (!banco.firstChildElement(QStringLiteral("PIX")).isNull())
            fora = {QStringLiteral("codBanco"), QStringLiteral("codAgencia"), QStringLiteral("CNPJIPEF")};
        else if (!banco.firstChildElement(QStringLiteral("codBanco")).isNull())
            fora = {QStringLiteral("CNPJIPEF")};
        // Asks for the first child of that name again after a removal, because a removed element
        // no longer leads to its siblings. Repeated elements go as well.
        for (const QString& nome : fora)
            for (QDomElement e = banco.firstChildElement(nome); !e.isNull(); e = banco.firstChildElement(nome))
                banco.removeChild(e);
    }
    // The modal's version is the road layout's own, whatever the system's version field says.
    QDomElement modal = inf.firstChildElement(QStringLiteral("infModal"));
    if (!modal.isNull()) modal.setAttribute(QStringLiteral("versaoModal"), kVersaoModal);
    // The QR code the DAMDFE prints, outside the signed part: the
    // consultation with the key and environment; in contingency the key
    // signed too, for the manifest travels before the authority knows it.
    const QDomElement ide = inf.firstChildElement(QStringLiteral("ide"));
    QString qr = EnderecoQRCode() + QStringLiteral("?chMDFe=") + chave + QStringLiteral("&tpAmb=") +
                 ide.firstChildElement(QStringLiteral("tpAmb")).text().trimmed();
    // Emission form 2 is the contingency. The 44 key characters are signed as Latin-1 bytes and
    // the signature goes into the address in Base64.
    if (ide.firstChildElement(QStringLiteral("tpEmis")).text().trimmed() == u"2")
        qr += QStringLiteral("&sign=") + QString::fromLatin1(assinaTexto(chave.toLatin1()).toBase64());
    QDomElement supl = doc.createElement(QStringLiteral("infMDFeSupl"));
    QDomElement qrCod = doc.createElement(QStringLiteral("qrCodMDFe"));
    // The text node takes the address raw, with its bare ampersands; escaping it here as well
    // would escape it twice.
    qrCod.appendChild(doc.createTextNode(qr));
    supl.appendChild(qrCod);
    raiz.appendChild(supl);
    // Attributes in a fixed order, whatever order the DOM keeps them in.
    QString texto = textoElemento(raiz);
    // The space after the name keeps infMDFeSupl out of the match. The tag is rebuilt with versao
    // and Id alone, so another attribute set on infMDFe would be lost here unless it is added to
    // the replacement. This has to be done before signing, because the signature covers this
    // element.
    static const QRegularExpression abertura(QStringLiteral("<infMDFe [^>]*>"));
    texto.replace(abertura, QStringLiteral("<infMDFe versao=\"%1\" Id=\"%2\">")
                                .arg(inf.attribute(QStringLiteral("versao")), inf.attribute(QStringLiteral("Id"))));
    return texto;
}

// Reads the address from the server list of the current environment, in the normal-mode section of
// the component's UF. No list name, no such file or a blank MDFeQRCode entry all lead to the
// built-in address.
QString TspdMDFe::EnderecoQRCode() const {
    const QString lista = Ambiente == AmbienteProducao ? ArquivoServidoresProd : ArquivoServidoresHom;
    QString endereco;
    if (!lista.isEmpty() && QFileInfo(lista).isFile())
        endereco = core::IniFile(lista, core::IniFile::Mode::Buffered)
                       .readString(secaoServidores(TModoOperacao::moNormal, UF), QStringLiteral("MDFeQRCode"))
                       .trimmed();
    return endereco.isEmpty() ? QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode") : endereco;
}

// Takes the signed text and returns the service's reply, or a reply made here when the manifest is
// in contingency. Raises before anything is kept or sent if the manifest or its signature is
// absent.
QString TspdMDFe::EnviarMDFeSincrono(const QString& xml) {
    // The signed element goes as it was signed: cut from the text, not written again.
    const qsizetype inicio = xml.indexOf(QLatin1String("<MDFe"));
    // Without a closing tag this is -1, which the test fim < inicio catches. The 7 added below is
    // the length of that tag, so the cut includes it.
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</MDFe>"));
    if (inicio < 0 || fim < inicio) throw Exception(QStringLiteral("O XML enviado não tem um MDF-e."));
    const QString manifesto = xml.mid(inicio, fim + 7 - inicio);
    QDomDocument doc;
    try {
        // The DOM serves to look up the key and the emission form; what is kept and sent is the
        // string manifesto.
        doc = net::xml::parse(manifesto, QStringLiteral("MDF-e"));
    } catch (const net::XmlError&) {
        throw Exception(QStringLiteral("O XML enviado não é um MDF-e válido."));
    }
    if (doc.documentElement().firstChildElement(QStringLiteral("infMDFe")).isNull() ||
        doc.documentElement().firstChildElement(QStringLiteral("Signature")).isNull())
        throw Exception(QStringLiteral("O MDF-e deve ser assinado antes do envio."));
    const QDomElement inf = doc.documentElement().firstChildElement(QStringLiteral("infMDFe"));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(4);

    // A manifest issued in contingency travels on its DAMDFE and reaches the
    // authority later: it is kept signed, as it is, and the reply says so.
    if (inf.firstChildElement(QStringLiteral("ide")).firstChildElement(QStringLiteral("tpEmis")).text().trimmed() ==
        u"2") {
        QDir().mkpath(QFileInfo(ArquivoXmlDestinatario(chave)).absolutePath());
        core::writeFileWhole(ArquivoXmlDestinatario(chave),
                             (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + manifesto).toUtf8());
        // This reply is made here without a call: cStat 999 and the reason tell the caller that
        // the manifest is stored and still has to be transmitted.
        return QStringLiteral("<retMDFe versao=\"3.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><verAplic>ZELTA</verAplic>"
                              "<cStat>999</cStat><xMotivo>MDF-e %3 registrada em contingência: transmita-o quando "
                              "a SEFAZ voltar a responder</xMotivo></retMDFe>")
            .arg(kNsMDFe, inf.firstChildElement(QStringLiteral("ide")).firstChildElement(QStringLiteral("tpAmb")).text(),
                 chave);
    }
    // Kept before the call: a reply lost on the way leaves Resolve the
    // manifest to join to the protocol the consultation brings.
    componentes::guardaCopiaAssinada(ArquivoXmlDestinatario(chave), manifesto);
    TChamadaSefaz c;
    c.servico = QStringLiteral("MDFeRecepcaoSinc");
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc");
    c.operacao = QStringLiteral("mdfeRecepcao");
    c.elementoDados = QStringLiteral("mdfeDadosMsg");
    // The service takes the manifest compressed and in Base64 as the content of mdfeDadosMsg.
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    c.pedido = QString::fromLatin1(componentes::gzip(manifesto.toUtf8(), QStringLiteral("o MDF-e")).toBase64());
    c.retorno = QStringLiteral("retMDFe");
    c.endereco = EnderecoServico(c.servico);
    const QString resposta = chamaSefaz(c);

    // The authorised manifest with its protocol is the fiscal document the
    // clerk keeps and prints; a copy refused for good is kept no longer.
    guardaMDFeProcessado(manifesto, chave, resposta, true);
    return resposta;
}

// Shared end of sending and consulting: envio is true from EnviarMDFeSincrono and false from
// ConsultarMDFe. The names and status 100 describe the MDF-e to the common routine by position, so
// their order must follow the structure it takes.
bool TspdMDFe::guardaMDFeProcessado(const QString& manifesto, const QString& chave, const QString& resposta,
                                    bool envio) {
    return componentes::resolveCopiaAssinada({QStringLiteral("MDF-e"), manifesto, chave, QStringLiteral("protMDFe"),
                                              QStringLiteral("chMDFe"), QStringLiteral("mdfeProc"), kNsMDFe,
                                              QStringLiteral("3.00"), {QStringLiteral("100")}, &VerificarAssinaturasMDFe},
                                             resposta, ArquivoXmlDestinatario(chave), envio);
}

QString TspdMDFe::ArquivoXmlAssinado(const QString& chave) const {
    return componentes::arquivoCopiaAssinada(ArquivoXmlDestinatario(chave));
}

// Plain joining of texts: the directory property has to end in its own separator. With "xml/" and
// key K the path is "xml/K-mdfe.xml".
QString TspdMDFe::ArquivoXmlDestinatario(const QString& chave) const {
    return DiretorioXmlDestinatario + chave + QStringLiteral("-mdfe.xml");
}

// Asks the service about one key and, if a signed copy of that manifest is still kept, tries to
// complete it with the protocol in the reply. The caller gets the reply unchanged either way.
QString TspdMDFe::ConsultarMDFe(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    const QString ch = chave.trimmed();
    // The trimmed key is tested, while the message shows it as it was given. Having nothing but
    // digits, it can go into the request without escaping.
    if (!chave44.match(ch).hasMatch())
        throw Exception(QStringLiteral("Chave de acesso inválida: \"%1\" (a chave tem 44 dígitos).").arg(chave));
    TChamadaSefaz c;
    c.servico = QStringLiteral("MDFeConsulta");
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta");
    c.operacao = QStringLiteral("mdfeConsultaMDF");
    c.elementoDados = QStringLiteral("mdfeDadosMsg");
    c.pedido = QStringLiteral("<consSitMDFe versao=\"3.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ>"
                              "<chMDFe>%3</chMDFe></consSitMDFe>")
                   .arg(kNsMDFe, QString::number(Ambiente), ch);
    c.retorno = QStringLiteral("retConsSitMDFe");
    c.endereco = EnderecoServico(c.servico);
    const QString resposta = chamaSefaz(c);
    // Only the copy whose digest the protocol names is joined to it.
    const QString guardada = componentes::copiaAssinada(ArquivoXmlDestinatario(ch), QStringLiteral("MDFe"));
    if (!guardada.isEmpty()) guardaMDFeProcessado(guardada, ch, resposta, false);
    return resposta;
}

QString TspdMDFe::AssinarMDFe(const QString& xml) {
    return assinaElementos(xml, "infMDFe", QStringLiteral("do MDF-e"));
}

} // namespace zelta
