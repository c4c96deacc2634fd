// The CT-e component's road: the bill's TX2 records converted to the CT-e
// 4.00 XML, signed, and sent to the state's synchronous reception service,
// which answers with the authorisation itself (no receipt to poll). An
// authorised bill's cteProc is kept in the recipient folder.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Chave.h"
#include "edoc/ComponentesFiscais_TX2.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace zelta {

namespace {

// Used twice: as the xmlns of the generated CTe root, and by guardaCTeProcessado for the document
// that joins the bill to its protocol. Both must carry the same value, or the stored document
// would mix namespaces.
const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// --- Where each TX2 field goes (tables as ComponentesFiscais_TX2.h reads them) -------------
//
// A path "-" is a field or group of the 2.00 and 3.00 layouts that 4.00 no longer has.

const char* const kTabelaCTe = R"(
versao_2 @versao
id_3 @Id
cUF_5 ide/cUF
cCT_6 ide/cCT
CFOP_7 ide/CFOP
natOp_8 ide/natOp
forpag_9 -
mod_10 ide/mod
serie_11 ide/serie
nCT_12 ide/nCT
dhEmi_13 ide/dhEmi
tpImp_14 ide/tpImp
tpEmis_15 ide/tpEmis
cDV_16 ide/cDV
tpAmb_17 ide/tpAmb
tpCTE_18 ide/tpCTe
procEmi_19 ide/procEmi
verProc_20 ide/verProc
RefCTE_21 -
cMunEnv_672 ide/cMunEnv
xMunEnv_673 ide/xMunEnv
UFEnv_674 ide/UFEnv
modal_25 ide/modal
tpServ_26 ide/tpServ
cMunIni_27 ide/cMunIni
xMunIni_28 ide/xMunIni
UFini_29 ide/UFIni
cMunFim_30 ide/cMunFim
xMunFim_31 ide/xMunFim
UFFim_32 ide/UFFim
retira_33 ide/retira
indIEToma_1406 ide/indIEToma
toma_36 ide/toma3/toma
toma_38 ide/toma4/toma
cnpj_39 ide/toma4/CNPJ
cpf_40 ide/toma4/CPF
IE_41 ide/toma4/IE
xNome_42 ide/toma4/xNome
xFant_43 ide/toma4/xFant
fone_44 ide/toma4/fone
xlgr_46 ide/toma4/enderToma/xLgr
nro_47 ide/toma4/enderToma/nro
xcpl_48 ide/toma4/enderToma/xCpl
xBairro_49 ide/toma4/enderToma/xBairro
cMun_50 ide/toma4/enderToma/cMun
xMun_51 ide/toma4/enderToma/xMun
cep_52 ide/toma4/enderToma/CEP
uf_53 ide/toma4/enderToma/UF
cPais_54 ide/toma4/enderToma/cPais
xPais_55 ide/toma4/enderToma/xPais
Email_601 ide/toma4/email
dhCont_602 ide/dhCont
xJust_603 ide/xJust
xObs_87 compl/xObs
*ObsCont compl/ObsCont
cnpj_95 emit/CNPJ
ie_96 emit/IE
xNome_97 emit/xNome
xFant_98 emit/xFant
xLgr_100 emit/enderEmit/xLgr
nro_101 emit/enderEmit/nro
xCpl_102 emit/enderEmit/xCpl
xBairro_103 emit/enderEmit/xBairro
cMun_104 emit/enderEmit/cMun
xMun_105 emit/enderEmit/xMun
cep_106 emit/enderEmit/CEP
uf_107 emit/enderEmit/UF
fone_110 emit/enderEmit/fone
CRT_1573 emit/CRT
cnpj_112 rem/CNPJ
cpf_113 rem/CPF
ie_114 rem/IE
xNome_115 rem/xNome
xFant_116 rem/xFant
fone_117 rem/fone
xLgr_119 rem/enderReme/xLgr
nro_120 rem/enderReme/nro
xCpl_121 rem/enderReme/xCpl
xBairro_122 rem/enderReme/xBairro
cMun_123 rem/enderReme/cMun
xMun_124 rem/enderReme/xMun
cep_125 rem/enderReme/CEP
uf_126 rem/enderReme/UF
cPais_127 rem/enderReme/cPais
xPais_128 rem/enderReme/xPais
email_604 rem/email
cnpj_165 exped/CNPJ
cpf_166 exped/CPF
ie_167 exped/IE
xNome_168 exped/xNome
fone_169 exped/fone
xLgr_171 exped/enderExped/xLgr
nro_172 exped/enderExped/nro
xCpl_173 exped/enderExped/xCpl
xBairro_174 exped/enderExped/xBairro
cMun_175 exped/enderExped/cMun
xMun_176 exped/enderExped/xMun
CEP_177 exped/enderExped/CEP
UF_178 exped/enderExped/UF
cpais_179 exped/enderExped/cPais
xPais_180 exped/enderExped/xPais
cnpj_182 receb/CNPJ
cpf_183 receb/CPF
ie_184 receb/IE
xNome_185 receb/xNome
fone_186 receb/fone
xLgr_188 receb/enderReceb/xLgr
nro_189 receb/enderReceb/nro
xCpl_190 receb/enderReceb/xCpl
xBairro_191 receb/enderReceb/xBairro
cMun_192 receb/enderReceb/cMun
xMun_193 receb/enderReceb/xMun
CEP_194 receb/enderReceb/CEP
UF_195 receb/enderReceb/UF
cPais_196 receb/enderReceb/cPais
xPais_197 receb/enderReceb/xPais
cnpj_199 dest/CNPJ
cpf_200 dest/CPF
ie_201 dest/IE
xNome_202 dest/xNome
fone_203 dest/fone
isuf_204 dest/ISUF
xLgr_206 dest/enderDest/xLgr
nro_207 dest/enderDest/nro
xCpl_208 dest/enderDest/xCpl
xBairro_209 dest/enderDest/xBairro
cMun_210 dest/enderDest/cMun
xMun_211 dest/enderDest/xMun
cep_212 dest/enderDest/CEP
uf_213 dest/enderDest/UF
cPais_214 dest/enderDest/cPais
xPais_215 dest/enderDest/xPais
email_608 dest/email
cnpj_217 -
xNome_219 -
xLgr_220 -
nro_221 -
xBairro_223 -
cMun_224 -
xMun_225 -
uf_226 -
vTPrest_228 vPrest/vTPrest
vRec_229 vPrest/vRec
*Comp vPrest/Comp
cst_609 imp/ICMS/ICMS00/CST
vBC_610 imp/ICMS/ICMS00/vBC
pICMS_611 imp/ICMS/ICMS00/pICMS
vICMS_612 imp/ICMS/ICMS00/vICMS
cst_613 imp/ICMS/ICMS20/CST
pRedBC_614 imp/ICMS/ICMS20/pRedBC
vBC_615 imp/ICMS/ICMS20/vBC
pICMS_616 imp/ICMS/ICMS20/pICMS
vICMS_617 imp/ICMS/ICMS20/vICMS
vICMSDeson_522 imp/ICMS/ICMS20/vICMSDeson
cBenef_523 imp/ICMS/ICMS20/cBenef
cst_618 imp/ICMS/ICMS45/CST
vICMSDeson_524 imp/ICMS/ICMS45/vICMSDeson
cBenef_525 imp/ICMS/ICMS45/cBenef
cst_619 imp/ICMS/ICMS60/CST
vBCSTRet_620 imp/ICMS/ICMS60/vBCSTRet
vICMSSTRet_621 imp/ICMS/ICMS60/vICMSSTRet
pICMSSTRet_622 imp/ICMS/ICMS60/pICMSSTRet
vICMSDeson_526 imp/ICMS/ICMS60/vICMSDeson
cBenef_527 imp/ICMS/ICMS60/cBenef
cst_624 imp/ICMS/ICMS90/CST
pRedBC_625 imp/ICMS/ICMS90/pRedBC
vBC_626 imp/ICMS/ICMS90/vBC
pICMS_627 imp/ICMS/ICMS90/pICMS
vICMS_628 imp/ICMS/ICMS90/vICMS
vICMSDeson_528 imp/ICMS/ICMS90/vICMSDeson
cBenef_529 imp/ICMS/ICMS90/cBenef
cst_630 imp/ICMS/ICMSOutraUF/CST
pRedBCOutraUF_631 imp/ICMS/ICMSOutraUF/pRedBCOutraUF
vBCOutraUF_632 imp/ICMS/ICMSOutraUF/vBCOutraUF
pICMSOutraUF_633 imp/ICMS/ICMSOutraUF/pICMSOutraUF
vICMSOutraUF_634 imp/ICMS/ICMSOutraUF/vICMSOutraUF
vICMSDeson_530 imp/ICMS/ICMSOutraUF/vICMSDeson
cBenef_531 imp/ICMS/ICMSOutraUF/cBenef
indSN_635 imp/ICMS/ICMSSN/indSN
infAdFisco_267 imp/infAdFisco
vBCUFFim_676 imp/ICMSUFFim/vBCUFFim
pFCPUFFim_682 imp/ICMSUFFim/pFCPUFFim
pICMSUFFim_677 imp/ICMSUFFim/pICMSUFFim
pICMSInter_678 imp/ICMSUFFim/pICMSInter
pICMSInterPart_679 -
vFCPUFFim_683 imp/ICMSUFFim/vFCPUFFim
vICMSUFFim_680 imp/ICMSUFFim/vICMSUFFim
vICMSUFIni_681 imp/ICMSUFFim/vICMSUFIni
vCarga_671 infCTeNorm/infCarga/vCarga
proPred_271 infCTeNorm/infCarga/proPred
*infQ infCTeNorm/infCarga/infQ
*InfNF infCTeNorm/infDoc/infNF
*InfNFe infCTeNorm/infDoc/infNFe
*InfOutros infCTeNorm/infDoc/infOutros
*emiDocAnt infCTeNorm/docAnt/emiDocAnt
versaoModal_636 infCTeNorm/infModal/@versaoModal
rntrc_305 infCTeNorm/infModal/rodo/RNTRC
dPrev_306 -
lota_307 -
CIOT_1001 -
xNome_354 -
cpf_355 -
chave_467 -
nfat_637 infCTeNorm/cobr/fat/nFat
vOrig_638 infCTeNorm/cobr/fat/vOrig
vDesc_639 infCTeNorm/cobr/fat/vDesc
vLiq_640 infCTeNorm/cobr/fat/vLiq
chcte_452 infCTeNorm/infCteSub/chCte
indAlteraToma_1412 infCTeNorm/infCteSub/indAlteraToma
refNFe_454 -
refCTe_463 -
cnpj_456 -
mod_457 -
serie_458 -
nro_460 -
valor_461 -
dEmi_462 -
refCTeAnu_465 -
chCTe_509 -
dEmi_510 -
chCTE_1414 -
*infCTeMultimodal infCTeNorm/infServVinc/infCTeMultimodal
*infCTeComp infCteComp/
*seg -
*valePed -
*veic -
*moto -
CNPJ_471 infRespTec/CNPJ
xContato_472 infRespTec/xContato
email_473 infRespTec/email
fone_474 infRespTec/fone
idCSRT_475 infRespTec/idCSRT
hashCSRT_476 infRespTec/hashCSRT
)";

// Paths in the group tables start at the group's own element, while those of kTabelaCTe start at
// infCte. So xCampo_89 inside an ObsCont ends up as the attribute compl/ObsCont/@xCampo, and
// xTexto_90 as compl/ObsCont/xTexto.
const char* const kTabelaObsCont = R"(
xCampo_89 @xCampo
xTexto_90 xTexto
)";
const char* const kTabelaComp = R"(
xNome_231 xNome
vComp_232 vComp
)";
const char* const kTabelaInfQ = R"(
cUnid_274 cUnid
tpMed_275 tpMed
qCarga_276 qCarga
)";
const char* const kTabelaInfNF = R"(
mod_605 mod
serie_132 serie
nDoc_133 nDoc
dEmi_134 dEmi
vBC_135 vBC
vICMS_136 vICMS
vBCST_137 vBCST
vST_138 vST
vProd_139 vProd
vNF_140 vNF
nCFOP_141 nCFOP
cnpj_145 -
xNome_147 -
xLgr_148 -
nro_149 -
xBairro_151 -
cMun_152 -
xMun_153 -
uf_154 -
)";
// The chave written here is read back in GerarXMLporTX2, which hands infNFe/chave to the
// referenced-key check. Renaming the target element means changing that list too.
const char* const kTabelaInfNFe = R"(
chave_156 chave
pin_157 PIN
)";
const char* const kTabelaInfOutros = R"(
tpDoc_159 tpDoc
descOutros_160 descOutros
nDoc_161 nDoc
dEmi_162 dEmi
vDocFisc_163 vDocFisc
dPrev_801 dPrev
)";
// Groups nest: the starred row sends each idDocAntEle record to its own table, below idDocAnt of
// the emiDocAnt being written. A key therefore travels through three tables, kTabelaCTe, this one
// and kTabelaIdDocAntEle, before it becomes a chCTe element.
const char* const kTabelaEmiDocAnt = R"(
CNPJ_284 CNPJ
IE_286 IE
UF_287 UF
xNome_288 xNome
*idDocAntEle idDocAnt/idDocAntEle
)";
const char* const kTabelaIdDocAntEle = R"(
chCTe_1410 chCTe
)";
const char* const kTabelaMultimodal = R"(
ChCTeMultimodal_1415 chCTeMultimodal
)";
// Both key fields lead to the same chCTe element, so a complement group may name the complemented
// bill by either one. The same two names map to "-" in kTabelaCTe: they count only inside an
// infCTeComp group, not at the top of the bill.
const char* const kTabelaComplemento = R"(
chave_467 chCTe
chCTE_1414 chCTe
*compComp -
)";

using componentes::TRegistro;
using componentes::TTabela;
using componentes::montaTabela;

// Finds the field table of a TX2 group, or returns null when the group has none. TEscritorCTe
// receives this function as its lookup, so a new group needs both a starred row in its parent's
// table and an entry here.
const TTabela* tabela(const QString& grupo) {
    // Built once, on the first call, and constant afterwards. That is what lets the function
    // return pointers into the hash: no later insertion can move the tables.
    static const QHash<QString, TTabela> tabelas = {
        {QStringLiteral("cte"), montaTabela(kTabelaCTe)},
        {QStringLiteral("obscont"), montaTabela(kTabelaObsCont)},
        {QStringLiteral("comp"), montaTabela(kTabelaComp)},
        {QStringLiteral("infq"), montaTabela(kTabelaInfQ)},
        {QStringLiteral("infnf"), montaTabela(kTabelaInfNF)},
        {QStringLiteral("infnfe"), montaTabela(kTabelaInfNFe)},
        {QStringLiteral("infoutros"), montaTabela(kTabelaInfOutros)},
        {QStringLiteral("emidocant"), montaTabela(kTabelaEmiDocAnt)},
        {QStringLiteral("iddocantele"), montaTabela(kTabelaIdDocAntEle)},
        {QStringLiteral("infctemultimodal"), montaTabela(kTabelaMultimodal)},
        {QStringLiteral("infctecomp"), montaTabela(kTabelaComplemento)},
    };
    // The lookup lowers the group name, so InfNF and infNF find the same table. The keys above
    // must therefore be written in lower case; a key with a capital letter would never be found.
    const auto achada = tabelas.constFind(grupo.toLower());
    return achada == tabelas.cend() ? nullptr : &*achada;
}

TRegistro leTX2(const QString& texto) {
    return componentes::leTX2(texto, QStringLiteral("CTe"), QStringLiteral("CT-e"));
}

// Joins the shared TX2 writer to this document's tables and to the layout name it is given. It
// adds no state or behaviour of its own.
class TEscritorCTe : public componentes::TEscritorTX2 {
public:
    explicit TEscritorCTe(QDomDocument& doc) : TEscritorTX2(doc, &tabela, QStringLiteral("4.00 do CT-e")) {}
};

using componentes::textoElemento;

using componentes::leXml;

// Depth-first search for the first descendant with the given name; pai itself is not tested. A
// null pai has no children, so the result is null too, and calling text() on that gives an empty
// string. Callers chain on this without testing each step. Names such as CNPJ or xNome occur in
// several groups, so narrow the search to the right parent first.
QDomElement primeiro(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Elements made with createElement have no local name and match by tag name, while parsed
        // ones may carry a prefix and match by local name. Both tests are needed because the
        // search serves the generated tree and the parsed one.
        if (e.localName() == nome || e.tagName() == nome) return e;
        const QDomElement dentro = primeiro(e, nome);
        if (!dentro.isNull()) return dentro;
    }
    return {};
}

} // namespace

// --- Conversion ---------------------------------------------------------------------------------

QString TspdCTe::GerarXMLporTX2(const QString& tx2) {
    // The conversion runs in order: check the record, write it into infCte, check the resulting
    // tree, add the QR code, then produce the text. The later checks read the DOM and not the TX2,
    // so they see the values under their 4.00 names. An exception at any step means no XML is
    // returned.
    const TRegistro cte = leTX2(tx2);
    if (cte.grupo.compare(QLatin1String("CTe"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("O TX2 não começa por incluirCTe."));
    // Only a version that is present and different from 4.00 stops the bill, so a TX2 with 3.00 is
    // refused here. When the field is absent the loop passes, and the attribute is filled in after
    // the writing.
    for (const auto& campo : cte.campos)
        if (campo.first.compare(QLatin1String("versao_2"), Qt::CaseInsensitive) == 0 && campo.second != u"4.00")
            throw Exception(
                QStringLiteral("CT-e no leiaute %1 não é mais aceito pela SEFAZ: gere o CT-e no leiaute 4.00.")
                    .arg(campo.second));
    QDomDocument doc;
    QDomElement raiz = doc.createElement(QStringLiteral("CTe"));
    // The namespace is set as a plain attribute on the root. The children inherit it in the
    // written text, although the DOM itself does not record a namespace for them.
    raiz.setAttribute(QStringLiteral("xmlns"), kNsCTe);
    doc.appendChild(raiz);
    QDomElement inf = doc.createElement(QStringLiteral("infCte"));
    raiz.appendChild(inf);
    TEscritorCTe(doc).escreve(cte, inf);
    if (inf.attribute(QStringLiteral("versao")).isEmpty())
        inf.setAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    // The Id must be the letters CTe followed by exactly 44 ASCII digits. The rest of the method
    // relies on this: mid(3) then leaves just the 44-digit key, which is used in messages, in the
    // QR code and in the rewritten opening tag.
    static const QRegularExpression formato(QStringLiteral("^CTe[0-9]{44}$"));
    if (!formato.match(inf.attribute(QStringLiteral("Id"))).hasMatch())
        throw Exception(QStringLiteral("CT-e sem chave de acesso (id_3) no TX2."));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(3);
    // The last two arguments are the CT-e's own element names for the bill's number and its
    // numeric code, which the shared check takes as parameters.
    componentes::confereChavePropria(inf, chave, QStringLiteral("o CT-e"), QStringLiteral("no CT-e"), "nCT", "cCT");
    // Each row gives the parent element, the key element inside it, the document models accepted
    // and a description. Model 55 is the NF-e and 57 the CT-e. The names are those of the
    // generated XML, so they must follow the spelling in the tables: infCteSub holds chCte, while
    // idDocAntEle holds chCTe.
    componentes::confereChavesReferenciadas(
        inf,
        {{"infNFe", "chave", {QStringLiteral("55")}, "NF-e transportada"},
         {"idDocAntEle", "chCTe", {QStringLiteral("57")}, "CT-e do documento anterior"},
         {"infCteSub", "chCte", {QStringLiteral("57")}, "CT-e substituído"},
         {"infCTeMultimodal", "chCTeMultimodal", {QStringLiteral("57")}, "CT-e multimodal vinculado"},
         {"infCteComp", "chCTe", {QStringLiteral("57")}, "CT-e complementado"}},
        QStringLiteral("do CT-e ") + chave);
    // A contingency bill (EPEC, FS-DA, SVC) says when the contingency began and why, as its layout asks.
    {
        const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
        const QString tpEmis = primeiro(ide, QStringLiteral("tpEmis")).text().trimmed();
        const QString justificativa = primeiro(ide, QStringLiteral("xJust")).text().trimmed();
        // Other emission types, and a missing tpEmis, which reads as an empty string, skip these
        // checks. A normal bill can therefore leave out dhCont and xJust.
        if (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("8")}.contains(tpEmis)) {
            if (primeiro(ide, QStringLiteral("dhCont")).text().trimmed().isEmpty())
                throw Exception(
                    QStringLiteral("CT-e %1 em contingência sem a data e hora de entrada em contingência.").arg(chave));
            // The length is taken after trimming, so padding does not help: a 14-character reason
            // with three trailing spaces still counts as 14 and is refused. A missing xJust counts
            // as 0.
            if (justificativa.size() < 15 || justificativa.size() > 256)
                throw Exception(QStringLiteral("CT-e %1: o motivo da contingência deve ter de 15 a 256 caracteres (tem %2).")
                                    .arg(chave)
                                    .arg(justificativa.size()));
        }
    }
    // The simple-national group is known by its indicator alone: its CST is always 90.
    QDomElement sn = primeiro(inf, QStringLiteral("ICMSSN"));
    // No row of kTabelaCTe fills a CST for this group, so it is supplied here. It goes before the
    // first child because the layout expects CST ahead of indSN. The test for an existing CST
    // prevents a second one.
    if (!sn.isNull() && sn.firstChildElement(QStringLiteral("CST")).isNull()) {
        QDomElement cst = doc.createElement(QStringLiteral("CST"));
        cst.appendChild(doc.createTextNode(QStringLiteral("90")));
        sn.insertBefore(cst, sn.firstChild());
    }
    // The layout takes one kind of document per bill: NF-e keys, paper notes or other documents.
    const QDomElement docs = primeiro(inf, QStringLiteral("infDoc"));
    // Collects distinct tag names, not documents. Three infNFe give one entry and pass; three
    // infNFe and one infNF give two, and the message lists "infNFe, infNF". Without an infDoc the
    // list stays empty and the bill passes.
    QStringList tipos;
    for (QDomElement d = docs.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        if (!tipos.contains(d.tagName())) tipos << d.tagName();
    if (tipos.size() > 1)
        throw Exception(
            QStringLiteral("CT-e %1 com documentos de tipos diferentes (%2): o leiaute 4.00 aceita um só tipo "
                           "de documento por CT-e.")
                .arg(chave, tipos.join(QStringLiteral(", "))));
    // The QR code the DACTE prints, outside the signed part: the state's
    // consultation with the key and environment; in FS-DA the key signed too,
    // for the bill is printed before the authority knows it.
    const QString qr = EnderecoQRCode();
    // With no address configured the bill is still generated, only without the infCTeSupl group.
    if (!qr.isEmpty()) {
        const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
        // The address is expected without a query, since the question mark is added here. The
        // content then ends like ?chCTe= with the 44 digits and &tpAmb=1. The ampersands are plain
        // in the DOM and are escaped when the text is written.
        QString conteudo = qr + QStringLiteral("?chCTe=") + chave + QStringLiteral("&tpAmb=") +
                           primeiro(ide, QStringLiteral("tpAmb")).text().trimmed();
        // Type 5 is FS-DA. What is signed is the 44 bytes of the key alone, not the URL, and the
        // signature is appended in base64. This is the one place where the conversion itself needs
        // the signing key, before AssinarCT is called.
        if (primeiro(ide, QStringLiteral("tpEmis")).text().trimmed() == u"5")
            conteudo += QStringLiteral("&sign=") + QString::fromLatin1(assinaTexto(chave.toLatin1()).toBase64());
        QDomElement supl = doc.createElement(QStringLiteral("infCTeSupl"));
        QDomElement qrCod = doc.createElement(QStringLiteral("qrCodCTe"));
        qrCod.appendChild(doc.createTextNode(conteudo));
        supl.appendChild(qrCod);
        // The group becomes a sibling after infCte, not a child, so a signature over infCte does
        // not cover it.
        raiz.appendChild(supl);
    }
    // Attributes in a fixed order, whatever order the DOM keeps them in.
    QString texto = textoElemento(raiz);
    // The space after infCte matters: it keeps the pattern off longer names that begin the same
    // way, such as infCteSub and infCteComp. The whole opening tag is replaced, so an attribute
    // other than versao and Id would be lost here.
    static const QRegularExpression abertura(QStringLiteral("<infCte [^>]*>"));
    texto.replace(abertura, QStringLiteral("<infCte versao=\"%1\" Id=\"%2\">")
                                .arg(inf.attribute(QStringLiteral("versao")), inf.attribute(QStringLiteral("Id"))));
    return texto;
}

QString TspdCTe::EnderecoQRCode() const {
    // Production and test each have their own server list, chosen by Ambiente. An unset or absent
    // list gives an empty address, which GerarXMLporTX2 takes as "no QR code" and not as an error.
    const QString lista = Ambiente == AmbienteProducao ? ArquivoServidoresProd : ArquivoServidoresHom;
    if (lista.isEmpty() || !QFileInfo(lista).isFile()) return {};
    const core::IniFile ini(lista, core::IniFile::Mode::Buffered);
    // The section is the one for normal operation, whatever mode the component is in, so a
    // contingency bill gets the same consultation address as a normal one of that UF.
    return ini.readString(secaoServidores(TModoOperacao::moNormal, UF), QStringLiteral("CTeQRCode")).trimmed();
}

// Signs the infCte element, so this comes after GerarXMLporTX2 and before EnviarCTSincrono, which
// refuses a bill without a Signature.
QString TspdCTe::AssinarCT(const QString& xml) { return assinaElementos(xml, "infCte", QStringLiteral("do CT-e")); }

// --- Transmission -------------------------------------------------------------------------------

QString TspdCTe::ArquivoXmlDestinatario(const QString& chave) const {
    // The directory is joined as it stands, so it must already end with a separator. The signed
    // copy kept before sending and the later handling of the reply both use this path, which is
    // how the second finds the first.
    return DiretorioXmlDestinatario + chave + QStringLiteral("-cte.xml");
}

QString TspdCTe::EnviarCTSincrono(const QString& xml) {
    // The signed element goes as it was signed: cut from the text, not written again.
    const qsizetype inicio = xml.indexOf(QLatin1String("<CTe"));
    // Takes the last closing tag, and the 6 added below is the length of </CTe>. An XML
    // declaration or wrapper around the bill is left out. If the closing tag is missing, fim is
    // -1, smaller than any valid inicio, and the same test catches it.
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</CTe>"));
    if (inicio < 0 || fim < inicio) throw Exception(QStringLiteral("O XML enviado não tem um CT-e."));
    const QString cte = xml.mid(inicio, fim + 6 - inicio);
    // The parsed tree serves only to check the bill and read its key. What is stored and sent is
    // the cut text, because writing the tree again could change the signed content.
    const QDomDocument doc = leXml(cte, QStringLiteral("CT-e"));
    const QDomElement inf = primeiro(doc.documentElement(), QStringLiteral("infCte"));
    if (inf.isNull() || primeiro(doc.documentElement(), QStringLiteral("Signature")).isNull())
        throw Exception(QStringLiteral("O CT-e deve ser assinado antes do envio."));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(3);

    // Kept before the call: a reply lost on the way leaves the consultation
    // the bill to join to the protocol it brings.
    componentes::guardaCopiaAssinada(ArquivoXmlDestinatario(chave), cte);
    TChamadaSefaz c;
    c.servico = QStringLiteral("CTeRecepcaoSinc");
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4");
    c.operacao = QStringLiteral("cteRecepcao");
    c.elementoDados = QStringLiteral("cteDadosMsg");
    // The data element carries the bill as base64 of its gzipped UTF-8 bytes, not as nested XML.
    c.pedido = QString::fromLatin1(componentes::gzip(cte.toUtf8(), QStringLiteral("o CT-e")).toBase64());
    c.retorno = QStringLiteral("retCTe");
    // The address is looked up by service name, so c.servico must be set before this line.
    c.endereco = EnderecoServico(c.servico);
    // If the call throws, the lines below do not run: the signed copy saved above stays in the
    // folder and the exception reaches the caller.
    const QString resposta = chamaSefaz(c);
    // The result is not used here. The caller receives the raw reply whatever the outcome, and has
    // to read the status from it to know whether the bill was authorised.
    guardaCTeProcessado(cte, chave, resposta, true);
    return resposta;
}

// Supplies the CT-e's particulars to the shared routine that settles a stored copy against a
// reply: element names, namespace, version, the statuses that count as final and the signature
// check. The envio flag is passed through, true when the reply comes from the transmission itself.
// A new final status belongs in the list below.
bool TspdCTe::guardaCTeProcessado(const QString& cte, const QString& chave, const QString& resposta, bool envio) {
    // Authorised (100, 150 out of time) or denied (110, 301 to 303): the bill and its protocol are the fiscal document.
    return componentes::resolveCopiaAssinada(
        {QStringLiteral("CT-e"), cte, chave, QStringLiteral("protCTe"), QStringLiteral("chCTe"), QStringLiteral("cteProc"),
         kNsCTe, QStringLiteral("4.00"),
         {QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("110"), QStringLiteral("301"),
          QStringLiteral("302"), QStringLiteral("303")},
         &VerificarAssinaturasCTe},
        resposta, ArquivoXmlDestinatario(chave), envio);
}

} // namespace zelta
